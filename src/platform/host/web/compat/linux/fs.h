// <linux/fs.h> for the browser build: the file attribute flags the store asks a file for
// (immutable, append-only). The browser's file system keeps no such attributes, and
// Emscripten's ioctl stops the program on a request it does not know; so the request is
// one it knows, which a file that is no terminal answers with ENOTTY: what Linux answers on
// a file system without attributes, read by the store as "none".
#pragma once

#include <sys/ioctl.h>

#define FS_IOC_GETFLAGS TIOCGWINSZ
#define FS_IMMUTABLE_FL 0x00000010
#define FS_APPEND_FL 0x00000020
