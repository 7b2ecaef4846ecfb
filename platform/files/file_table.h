#pragma once
// Inside the file service: the open files by their numbers, and the gate through which
// held-back bytes go to the operating system one hand-over at a time.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/files/open_files.h"

namespace platform {

// The record bound to the number, or nullptr.
OpenFile* find_file(int32_t number);
// The same, raising 52 where none is bound.
OpenFile* bound_file(int32_t number);
void bind(int32_t number, std::unique_ptr<OpenFile> file);
// Closes the file and forgets it.
void unbind(int32_t number);
// Whether the handle's file (device and inode) is already open under a number.
bool already_open(int handle);
void for_each_open_file(const std::function<void(OpenFile&)>& visit);
// Forgets every file, whose handles the caller has closed.
void forget_all_files();

// By the program thread (or the stop sequence), or for good by a thread that ends the
// process.
void begin_handover();
void end_handover();
// For a process that ends now: the gate, for good; false while a hand-over is under way.
bool take_handover_for_exit();

}  // namespace platform
