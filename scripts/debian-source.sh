# Debian's source packages through a private apt set-up, for the scripts that build libraries
# from them (scripts/web, scripts/bullet-mt). Sourced; the caller sets $cache (the folder the
# set-up lives in) and defines say and fail. The source index and the fetched packages go
# into $cache/apt, with its own source list made from this machine's apt sources: the
# system's apt configuration is not changed.
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Get::List-Cleanup=0)
# apt fetches as its own user where it can; into root's private cache folder it cannot.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)
apt_ready=0

# The deb-src lines of this machine's own Debian archives: every enabled source (one-line or
# deb822) whose suite is this release's codename or one of its updates.
write_source_list() {
  python3 - "$@" <<'EOF'
import glob, re, sys
codename = ""
for line in open("/etc/os-release"):
    if line.startswith("VERSION_CODENAME="):
        codename = line.split("=", 1)[1].strip().strip('"')
ours = re.compile(r"^%s(-[a-z-]+)?$" % re.escape(codename))
out = set()
def add(uri, suite, comps, signed):
    if codename and ours.match(suite):
        opts = " [signed-by=%s]" % signed if signed else ""
        out.add("deb-src%s %s %s %s" % (opts, uri, suite, " ".join(comps)))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        line = line.split("#", 1)[0].strip()
        m = re.match(r"^deb(?:-src)?\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s*(.*)$", line)
        if not m:
            continue
        opts = m.group(1) or ""
        s = re.search(r"signed-by=(\S+?)[\s\]]", opts)
        add(m.group(2), m.group(3), m.group(4).split(), s.group(1) if s else "")
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            k, v = line.split(":", 1)
            fields[k.strip().lower()] = v.strip()
        types = fields.get("types", "").split()
        if fields.get("enabled", "yes").lower() == "no" or not {"deb", "deb-src"} & set(types):
            continue
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                add(uri, suite, fields.get("components", "").split(), fields.get("signed-by", ""))
if not out:
    sys.exit("no Debian archive of release %r among this machine's apt sources" % codename)
print("\n".join(sorted(out)))
EOF
}

apt_prepare() {
  [ "$apt_ready" -eq 1 ] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
  write_source_list >"$apt_dir/sources.list" || fail "cannot make a deb-src list from /etc/apt"
  say "reading the source index ($(wc -l <"$apt_dir/sources.list") deb-src lines from this machine's apt sources)"
  apt-get "${apt_opts[@]}" -qq update ||
    fail "cannot read the source packages' index (is the package registry reachable?)"
  apt_ready=1
}

# fetch_source SOURCE VERSION DIR: unpacks Debian's source package (patches applied) to DIR.
fetch_source() {
  local source=$1 version=$2 dir=$3 tmp
  [ -f "$dir/.unpacked" ] && return
  apt_prepare
  tmp=$(mktemp -d "$cache/fetch.XXXXXX")
  (cd "$tmp" && apt-get "${apt_opts[@]}" -qq source --only-source "$source=$version" >/dev/null) ||
    fail "cannot fetch the source package $source $version"
  rm -rf "$dir"
  mv "$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir"
  rm -rf "$tmp"
  touch "$dir/.unpacked"
}

# The version of the source package a desktop -dev package was built from.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || fail "$1 is not installed (scripts/setup installs it)"
}
