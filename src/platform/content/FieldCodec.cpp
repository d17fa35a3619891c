/*
 * Turns JSON values into component fields and back, with failures reported through the reading
 * context so that the error names the file, object and field. A read checks the kind of the JSON
 * value first, then its size or range, and assigns the output last; vectors, rotations and boxes
 * are built from the same float reader. Object references are the exception: they are queued on
 * the file's scope and looked up later. Enumerations go through one process-wide table of names,
 * which must be filled before names can be read or written.
 */
#include "platform/content/FieldCodec.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/content/ReferenceScope.h"
#include "platform/math/MathUtil.h"

namespace platform {

using nlohmann::json;

// ---------------------------------------------------------------- ReadContext

ReadContext::ReadContext(std::string file, std::string objectPath, std::string field,
                         ReferenceScope* scope)
    : file_(std::make_shared<const std::string>(std::move(file))),
      objectPath_(std::make_shared<const std::string>(std::move(objectPath))),
      field_(std::move(field)),
      scope_(scope) {}

// The field is cleared because it belonged to the previous object; an error raised before the next
// WithField would otherwise name a field the new object may not have. The file name stays shared
// with the original context.
ReadContext ReadContext::WithObject(std::string objectPath) const {
  ReadContext at = *this;
  at.objectPath_ = std::make_shared<const std::string>(std::move(objectPath));
  at.field_.clear();
  return at;
}

ReadContext ReadContext::WithField(std::string field) const {
  ReadContext at = *this;
  at.field_ = std::move(field);
  return at;
}

// Indexes accumulate when lists nest: "points" becomes "points[2]", and its first number
// "points[2][0]".
ReadContext ReadContext::WithElement(size_t index) const {
  return WithField(field_ + "[" + std::to_string(index) + "]");
}

void ReadContext::Fail(const std::string& message) const {
  throw ContentError(*file_, *objectPath_, field_, message);
}

// The nested error's bare message is extended, not its what(), so its place is not repeated in the
// text. Through a chain of files each level appends one more "(referenced from ...)", innermost
// first.
void ReadContext::Rethrow(const ContentError& nested) const {
  std::string where = "referenced from " + (file_->empty() ? std::string("content") : *file_);
  if (!objectPath_->empty()) where += ", object \"" + *objectPath_ + "\"";
  if (!field_.empty()) where += ", field \"" + field_ + "\"";
  throw ContentError(nested.file(), nested.objectPath(), nested.field(),
                     nested.message() + " (" + where + ")");
}

namespace {
[[noreturn]] void Expected(const ReadContext& ctx, const char* what, const json& j) {
  ctx.Fail(std::string("expected ") + what + ", got " + j.type_name());
}
}  // namespace

void ReadContext::ExpectNumber(const json& j) const {
  if (!j.is_number()) Expected(*this, "a number", j);
}
void ReadContext::ExpectInteger(const json& j) const {
  if (!j.is_number_integer()) Expected(*this, "an integer", j);
}
void ReadContext::ExpectBool(const json& j) const {
  if (!j.is_boolean()) Expected(*this, "true or false", j);
}
void ReadContext::ExpectString(const json& j) const {
  if (!j.is_string()) Expected(*this, "a string", j);
}
void ReadContext::ExpectObject(const json& j) const {
  if (!j.is_object()) Expected(*this, "an object", j);
}
void ReadContext::ExpectArray(const json& j) const {
  if (!j.is_array()) Expected(*this, "an array", j);
}
void ReadContext::ExpectNumbers(const json& j, size_t count) const {
  const std::string what = "an array of " + std::to_string(count) + " numbers";
  if (!j.is_array() || j.size() != count) Expected(*this, what.c_str(), j);
  for (const json& n : j)
    if (!n.is_number()) Expected(*this, what.c_str(), j);
}

// Nothing is looked up here. Whatever `resolve` captures, such as the address of the field to
// fill, must stay valid until the scope calls it.
void ReadContext::DeferReference(std::string path, Resolve resolve) const {
  if (!scope_) Fail("object references cannot be used here");
  scope_->Defer(*this, std::move(path), std::move(resolve));
}

// ---------------------------------------------------------------- WriteContext

std::string HierarchyPath(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Climbs from the target, putting each name in front, until it meets the root, whose own name is
// left out: for Level/Track/Gate2 with root Level, `below` goes from "Gate2" to "Track/Gate2".
// Running out of parents means the target is not under the root, and then `below` holds the full
// path from the top. With a null root every target ends that way.
json WriteContext::ObjectPath(const GameObject* target) const {
  if (!target) return nullptr;
  if (target == root_) return ".";
  std::string below;
  for (const Transform* t = &target->transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (&go == root_) return below;
    below = below.empty() ? go.name() : go.name() + "/" + below;
  }
  return json{{"outside", below}};
}

// ---------------------------------------------------------------- value codecs

void FieldCodec<bool>::Read(const json& j, bool& out, const ReadContext& ctx) {
  ctx.ExpectBool(j);
  out = j.get<bool>();
}
json FieldCodec<bool>::Write(const bool& value, const WriteContext&) {
  return value;
}

// Integers are accepted too, and precision may be lost silently: 16777217 becomes 16777216, and
// 1e-50 becomes 0. The isfinite test is needed besides the range test because comparing NaN with
// FLT_MAX is false.
float ReadFloat(const json& j, const ReadContext& ctx) {
  ctx.ExpectNumber(j);
  const double value = j.get<double>();
  // Files never hold a non-finite number (the parser refuses them), but values built in code
  // may; and a double past float's range would become infinity.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
    ctx.Fail("a number too large for a float, got " + j.dump());
  return static_cast<float>(value);
}

// The parser stores non-negative integers as unsigned, so the two kinds are compared separately;
// reading a huge unsigned value as int64_t first could wrap it to a negative number that passes. A
// number with a fraction part, even 2.0, is refused by ExpectInteger.
int ReadInt(const json& j, const ReadContext& ctx) {
  ctx.ExpectInteger(j);
  const bool fits = j.is_number_unsigned()
                        ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                        : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
  if (!fits)
    ctx.Fail("expected an integer from " + std::to_string(INT_MIN) + " to " +
             std::to_string(INT_MAX) + ", got " + j.dump());
  return static_cast<int>(j.get<int64_t>());
}

void FieldCodec<int>::Read(const json& j, int& out, const ReadContext& ctx) {
  out = ReadInt(j, ctx);
}
json FieldCodec<int>::Write(const int& value, const WriteContext&) {
  return value;
}

void FieldCodec<float>::Read(const json& j, float& out, const ReadContext& ctx) {
  out = ReadFloat(j, ctx);
}
json FieldCodec<float>::Write(const float& value, const WriteContext&) {
  return value;
}

void FieldCodec<std::string>::Read(const json& j, std::string& out, const ReadContext& ctx) {
  ctx.ExpectString(j);
  out = j.get<std::string>();
}
json FieldCodec<std::string>::Write(const std::string& value, const WriteContext&) {
  return value;
}

namespace {
// The length check must come first, since indexing a const JSON array past its end is undefined.
// The vector is returned only when complete, so a bad element leaves the caller's field unchanged.
template <int N>
glm::vec<N, float> ReadVector(const json& j, const ReadContext& ctx) {
  ctx.ExpectNumbers(j, N);
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i)
    v[i] = ReadFloat(j[static_cast<size_t>(i)], ctx.WithElement(static_cast<size_t>(i)));
  return v;
}
template <int N>
json WriteVector(const glm::vec<N, float>& v) {
  json out = json::array();
  for (int i = 0; i < N; ++i) out.push_back(v[i]);
  return out;
}
}  // namespace

void FieldCodec<glm::vec2>::Read(const json& j, glm::vec2& out, const ReadContext& ctx) {
  out = ReadVector<2>(j, ctx);
}
json FieldCodec<glm::vec2>::Write(const glm::vec2& v, const WriteContext&) {
  return WriteVector<2>(v);
}
void FieldCodec<glm::vec3>::Read(const json& j, glm::vec3& out, const ReadContext& ctx) {
  out = ReadVector<3>(j, ctx);
}
json FieldCodec<glm::vec3>::Write(const glm::vec3& v, const WriteContext&) {
  return WriteVector<3>(v);
}
void FieldCodec<glm::vec4>::Read(const json& j, glm::vec4& out, const ReadContext& ctx) {
  out = ReadVector<4>(j, ctx);
}
json FieldCodec<glm::vec4>::Write(const glm::vec4& v, const WriteContext&) {
  return WriteVector<4>(v);
}

void FieldCodec<glm::quat>::Read(const json& j, glm::quat& out, const ReadContext& ctx) {
  out = EulerToQuat(ReadVector<3>(j, ctx));
}
// Different Euler triples can describe the same rotation, so the angles written may differ from
// those once read.
json FieldCodec<glm::quat>::Write(const glm::quat& q, const WriteContext&) {
  return WriteVector<3>(QuatToEuler(q));
}

// Starts from the box already in `out`, so a missing key keeps its present center or size, and {}
// changes neither. `out` is assigned only after all checks pass. A size of zero is allowed.
void FieldCodec<Bounds>::Read(const json& j, Bounds& out, const ReadContext& ctx) {
  ctx.ExpectObject(j);
  glm::vec3 center = out.center;
  glm::vec3 size = out.size();
  for (const auto& [key, value] : j.items()) {
    if (key == "center") {
      center = ReadVector<3>(value, ctx.WithField(ctx.field() + ".center"));
    } else if (key == "size") {
      size = ReadVector<3>(value, ctx.WithField(ctx.field() + ".size"));
    } else {
      ctx.Fail("unknown key \"" + key + "\" (a box has \"center\" and \"size\")");
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (size[i] < 0) ctx.WithField(ctx.field() + ".size").Fail("a box's size cannot be negative");
  }
  out = Bounds::FromCenterSize(center, size);
}
json FieldCodec<Bounds>::Write(const Bounds& b, const WriteContext&) {
  return {{"center", WriteVector<3>(b.center)}, {"size", WriteVector<3>(b.size())}};
}

// ---------------------------------------------------------------- enums

namespace detail {
namespace {
// Built on first use, so registration does not depend on the initialisation order of other files.
std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>>& EnumTable() {
  static std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> table;
  return table;
}
}  // namespace

void SetEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names) {
  EnumTable()[type] = std::move(names);
}

// Looks the type up with find, not [], so that an unregistered type is not inserted and stays
// distinct from one with an empty list. Unregistered types accept any number that fits an int but
// no names; registered ones accept only listed values.
int ReadEnum(std::type_index type, const json& j, const ReadContext& ctx) {
  auto it = EnumTable().find(type);
  const auto* names = it == EnumTable().end() ? nullptr : &it->second;
  if (j.is_number_integer()) {
    const int value = ReadInt(j, ctx);
    if (!names) return value;
    for (const auto& [name, v] : *names)
      if (v == value) return value;
    ctx.Fail("no value " + std::to_string(value) + " in this enumeration");
  }
  if (!j.is_string()) ctx.Fail(std::string("expected a name or a number, got ") + j.type_name());
  const std::string wanted = j.get<std::string>();
  if (!names)
    ctx.Fail("the names of this enumeration are not registered; give \"" + wanted +
             "\" as a number");
  std::string known;
  for (const auto& [name, v] : *names) {
    if (name == wanted) return v;
    known += (known.empty() ? "" : ", ") + name;
  }
  ctx.Fail("unknown value \"" + wanted + "\" (one of: " + known + ")");
}

// When several names share a value, the first registered is written; a value without a name is
// written as its number.
json WriteEnum(std::type_index type, int value) {
  auto it = EnumTable().find(type);
  if (it != EnumTable().end())
    for (const auto& [name, v] : it->second)
      if (v == value) return name;
  return value;
}

}  // namespace detail
}  // namespace platform
