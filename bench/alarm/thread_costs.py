"""What each thread of a process costs over a stretch of time, read from /proc: CPU and
wake-ups (voluntary and involuntary context switches). The program's own threads are all
but Mesa's llvmpipe rasterisers, which are counted apart."""
import pathlib


def sample(pid):
    """{thread id: (name, CPU seconds, context switches)} of every thread alive now. The CPU
    time is the scheduler's own count in nanoseconds: the clock ticks of /proc/PID/stat
    are too coarse for a thread that runs a few milliseconds a second."""
    threads = {}
    for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
        try:
            name = (task / "comm").read_text().strip()
            on_cpu_ns = int((task / "schedstat").read_text().split()[0])
            status = (task / "status").read_text()
        except OSError:  # the thread ended meanwhile
            continue
        switches = sum(int(line.split()[1]) for line in status.splitlines()
                       if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        threads[int(task.name)] = (name, on_cpu_ns / 1e9, switches)
    return threads


def is_rasteriser(name):
    return name.startswith("llvmpipe")


class Costs:
    """The difference between two samples, per thread and per group, over seconds."""

    def __init__(self, before, after, seconds):
        self.seconds = seconds
        self.threads = []
        for tid, (name, cpu, switches) in sorted(after.items()):
            old_cpu, old_switches = before.get(tid, (name, 0, 0))[1:]
            self.threads.append((tid, name, cpu - old_cpu, switches - old_switches))

    def group(self, keep):
        taken = [t for t in self.threads if keep(t[1])]
        return 100 * sum(t[2] for t in taken) / self.seconds, sum(t[3] for t in taken) / self.seconds

    def own(self):
        return self.group(lambda name: not is_rasteriser(name))

    def whole(self):
        return self.group(lambda name: True)

    def lines(self, label):
        own_cpu, own_wakes = self.own()
        whole_cpu, whole_wakes = self.whole()
        raster_cpu, raster_wakes = self.group(is_rasteriser)
        yield (f"{label}: own threads {own_cpu:.3f} % of a core, {own_wakes:.1f} wake-ups/s; "
               f"llvmpipe {raster_cpu:.3f} %, {raster_wakes:.1f}/s; whole process {whole_cpu:.3f} %, "
               f"{whole_wakes:.1f}/s")
        for tid, name, cpu, switches in self.threads:
            if not is_rasteriser(name):
                yield f"    thread {tid:>7} {name:<16} {100 * cpu / self.seconds:7.3f} %  {switches / self.seconds:7.1f} wake-ups/s"
