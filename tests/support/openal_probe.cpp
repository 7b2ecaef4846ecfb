// Preloaded into a program by tests: notes the audio device's opening, rest, wake and
// close, and each start of a source, in the file OPENAL_PROBE_LOG, one line each ("open
// MS", "pause MS", "resume MS", "close MS", "play MS", MS the monotonic clock in
// milliseconds). With OPENAL_PROBE_HANG_CLOSE set, alcCloseDevice never returns, as when
// the library's mixer is stuck.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

void note(const char* call) {
    const char* log = std::getenv("OPENAL_PROBE_LOG");
    if (!log) return;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string line = std::string(call) + " " + std::to_string(now.tv_sec * 1000 + now.tv_nsec / 1000000) + "\n";
    int file = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) return;
    [[maybe_unused]] const ssize_t written = write(file, line.data(), line.size());
    close(file);
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

LPALCDEVICEPAUSESOFT real_pause = nullptr;
LPALCDEVICERESUMESOFT real_resume = nullptr;

void ALC_APIENTRY probed_pause(ALCdevice* device) {
    note("pause");
    real_pause(device);
}

void ALC_APIENTRY probed_resume(ALCdevice* device) {
    note("resume");
    real_resume(device);
}

}  // namespace

// The two calls are reached through the library's own look-up, so the probe answers it.
extern "C" void* ALC_APIENTRY alcGetProcAddress(ALCdevice* device, const ALCchar* name) {
    static const auto look_up = real<void* (*)(ALCdevice*, const ALCchar*)>("alcGetProcAddress");
    void* found = look_up(device, name);
    if (!found || !name) return found;
    if (std::strcmp(name, "alcDevicePauseSOFT") == 0) {
        real_pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(found);
        return reinterpret_cast<void*>(probed_pause);
    }
    if (std::strcmp(name, "alcDeviceResumeSOFT") == 0) {
        real_resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(found);
        return reinterpret_cast<void*>(probed_resume);
    }
    return found;
}

// Noted once open, so that whatever the program counts from its opening starts after the note.
extern "C" ALCdevice* ALC_APIENTRY alcOpenDevice(const ALCchar* name) {
    static const auto open_device = real<ALCdevice* (*)(const ALCchar*)>("alcOpenDevice");
    ALCdevice* device = open_device(name);
    if (device) note("open");
    return device;
}

extern "C" void AL_APIENTRY alSourcePlay(ALuint source) {
    static const auto play = real<void (*)(ALuint)>("alSourcePlay");
    note("play");
    play(source);
}

extern "C" ALCboolean ALC_APIENTRY alcCloseDevice(ALCdevice* device) {
    static const auto close_device = real<ALCboolean (*)(ALCdevice*)>("alcCloseDevice");
    note("close");
    if (std::getenv("OPENAL_PROBE_HANG_CLOSE")) {
        for (;;) pause();
    }
    return close_device(device);
}
