"""Times UTF8toKorvu against iconv and cat on the same generated inputs, and checks
its memory and start-up. Run: python3 bench/converter/bench_converter.py [BUILD_DIR]

Each figure is the median of five runs, page cache warm, outputs removed before each
run (the removal is not timed)."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import corpus

MiB = corpus.MiB
RUNS = 5
here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "build"))
converter = os.path.join(build, "UTF8toKorvu")
floor_loop = os.path.join(build, "bench", "converter", "korvu_floor_loop")


def timed(command, output):
    """Seconds of one run; its standard output goes to output, or nowhere for ours."""
    if os.path.exists(output):
        os.remove(output)
    with open(output if command[0] not in (converter, floor_loop) else os.devnull, "wb") as out:
        start = time.perf_counter()
        subprocess.run(command, stdout=out, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        return time.perf_counter() - start


def peak_memory_kib(command):
    """Measured by GNU time: a child of this Python would count its parent's memory too."""
    run = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    return int(run.stderr.strip().splitlines()[-1])


def same_file(a, b):
    with open(a, "rb") as x, open(b, "rb") as y:
        while True:
            one, other = x.read(1 << 20), y.read(1 << 20)
            if one != other:
                return False
            if not one:
                return True


def median_seconds(command, output, runs=RUNS):
    return statistics.median(timed(command, output) for _ in range(runs))


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    for program in (converter, floor_loop):
        if not os.access(program, os.X_OK):
            sys.exit(f"no {program}: build first")
    folder = tempfile.mkdtemp(prefix="korvu-bench-")
    try:
        results = {}
        for name, write in (("mixed", corpus.write_mixed), ("ascii", corpus.write_ascii)):
            source = os.path.join(folder, f"{name}.txt")
            write(source, 64 * MiB)
            subprocess.run(["cat", source], stdout=subprocess.DEVNULL)  # warm the cache
            ours = median_seconds([converter, source], source + ".Korvu")
            iconv = median_seconds(["iconv", "-c", "-f", "UTF-8", "-t", "CP866", source], source + ".iconv")
            cat = median_seconds(["cat", source], source + ".cat")
            floor = median_seconds([floor_loop, source, source + ".floor"], source + ".floor")
            if not same_file(source + ".Korvu", source + ".floor"):
                sys.exit(f"{name}: the floor loop's output differs from UTF8toKorvu's")
            results[name] = (ours, iconv, cat, floor)
            mb = 64 * MiB / 1e6
            print(f"{name:5} 64 MiB: UTF8toKorvu {ours * 1000:7.1f} ms {mb / ours:7.0f} MB/s | "
                  f"iconv {iconv * 1000:7.1f} ms {mb / iconv:6.0f} MB/s | cat {cat * 1000:6.1f} ms {mb / cat:6.0f} MB/s | "
                  f"floor loop {floor * 1000:6.1f} ms {mb / floor:6.0f} MB/s")
            for extra in (source, source + ".Korvu", source + ".iconv", source + ".cat", source + ".floor"):
                if os.path.exists(extra):
                    os.remove(extra)
        ours, iconv, cat, floor = results["mixed"]
        print(f"mixed: {iconv / ours:5.2f} x the throughput of iconv (target at least 3): {verdict(iconv / ours >= 3)}; "
              f"the floor loop {iconv / floor:5.2f} x")
        ours, iconv, cat, floor = results["ascii"]
        print(f"ascii: {iconv / ours:5.2f} x the throughput of iconv (target at least 8): {verdict(iconv / ours >= 8)}")
        print(f"ascii: {ours / cat:5.2f} x the time of cat (target at most 1.3): {verdict(ours / cat <= 1.3)}")

        big = os.path.join(folder, "big.txt")
        if shutil.disk_usage(folder).free > 3 * 1024 * MiB:
            corpus.write_mixed(big, 1024 * MiB)
            peak = peak_memory_kib([converter, big])
            print(f"1 GiB mixed: peak resident memory {peak / 1024:.1f} MiB (target under 16): {verdict(peak < 16 * 1024)}")
            for extra in (big, big + ".Korvu"):
                os.remove(extra)
        else:
            print("1 GiB mixed: skipped, not enough disk room")

        one = os.path.join(folder, "one.txt")
        with open(one, "wb") as f:
            f.write(b"A")
        start_to_exit = median_seconds([converter, one], one + ".Korvu", runs=21)
        print(f"one byte: start to exit {start_to_exit * 1000:.1f} ms (target under 10): {verdict(start_to_exit < 0.010)}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
