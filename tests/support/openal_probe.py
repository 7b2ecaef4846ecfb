"""The preloaded OpenAL probe (openal_probe.cpp): when a program opened, rested, woke and
closed its audio device and started a sound on it, on OpenAL Soft's null output, a device
that can rest."""
from support.build_dir import build_dir
from support.openal_capture import silent_env
from support.waiting import wait_for


class DeviceProbe:
    def __init__(self, folder, hang_close=False):
        self.log = folder / "device-calls"
        self.hang_close = hang_close

    def env(self, base):
        """base with the probe preloaded; with hang_close, alcCloseDevice never returns."""
        env = dict(silent_env(base), OPENAL_PROBE_LOG=str(self.log),
                   LD_PRELOAD=str(build_dir() / "tests/libopenal_probe.so"))
        if self.hang_close:
            env["OPENAL_PROBE_HANG_CLOSE"] = "1"
        return env

    def calls(self):
        """[(call, monotonic milliseconds)]: "open", "pause", "resume", "close" and "play",
        in order."""
        if not self.log.exists():
            return []
        return [(name, int(ms)) for name, ms in (line.split() for line in self.log.read_text().splitlines())]

    def wait_for_call(self, name, count, timeout):
        """The time of the count-th call of that name, once made; None after the timeout."""
        def made():
            times = [ms for call, ms in self.calls() if call == name]
            return times[count - 1] if len(times) >= count else None
        return wait_for(made, timeout)
