#!/usr/bin/env python3
"""tarvex --render as a user runs it: no display needed, no window, no lock, nothing written but
the picture; a bad argument gets one line on standard error and status 2."""
import os
import stat
import struct
import subprocess
import sys
import tempfile

tarvex = os.path.abspath(sys.argv[1])
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


with tempfile.TemporaryDirectory() as root:
    work, runtime, data = (os.path.join(root, d) for d in ("work", "runtime", "data"))
    for d in (work, runtime, data):
        os.mkdir(d)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=data, QT_QPA_PLATFORM="xcb")

    for args, size in ((["1", "one.png"], (640, 440)),
                       (["0", "main.png", "--scale", "2"], (1280, 880))):
        run = subprocess.run([tarvex, "--render", *args], cwd=work, env=env,
                             capture_output=True, text=True, timeout=60)
        check(run.returncode == 0, f"--render {args}: status {run.returncode}: {run.stderr}")
        check(run.stderr == "", f"--render {args} said: {run.stderr!r}")
        check(png_size(os.path.join(work, args[1])) == size,
              f"--render {args}: not a {size} PNG")
    check(sorted(os.listdir(work)) == ["main.png", "one.png"],
          f"the folder holds {sorted(os.listdir(work))}")
    check(os.listdir(runtime) == [], f"the runtime folder holds {os.listdir(runtime)}")
    check(os.listdir(data) == [], f"the data folder holds {os.listdir(data)}")

    bad = [["--render", "16", "x.png"], ["--render", "1"], ["--card", "3"],
           ["--render", "1", "x.png", "--card", "1\n2"], ["--render", "1", "x.png", "--scale", "0"],
           ["--render", "1", "x.png", "--period", "2", "--period", "3"], ["stray"]]
    for args in bad:
        run = subprocess.run([tarvex, *args], cwd=work, env=env, capture_output=True, text=True,
                             timeout=60)
        check(run.returncode == 2, f"{args}: status {run.returncode}")
        check(run.stderr.count("\n") == 1 and run.stdout == "", f"{args} said {run.stderr!r}")
    check(sorted(os.listdir(work)) == ["main.png", "one.png"], "a refused line wrote a file")

    run = subprocess.run([tarvex, "--render", "5", "past.png", "--draw", "387"], cwd=work, env=env,
                         capture_output=True, text=True, timeout=60)
    check(run.returncode == 1 and "386" in run.stderr and run.stderr.count("\n") == 1,
          f"a draw past the newest: status {run.returncode}, {run.stderr!r}")
    check(not os.path.exists(os.path.join(work, "past.png")), "a refused draw wrote a picture")

    run = subprocess.run([tarvex, "--render", "1", "/nonexistent/dir/x.png"], cwd=work, env=env,
                         capture_output=True, text=True, timeout=60)
    check(run.returncode == 1 and run.stderr.count("\n") == 1,
          f"an unwritable file: status {run.returncode}, {run.stderr!r}")

    # What is not a regular file (a FIFO here, a device such as /dev/full alike) is left standing:
    # the picture would otherwise be renamed over it. A link to one is refused the same way.
    pipe = os.path.join(work, "pipe.png")
    os.mkfifo(pipe)
    os.symlink("pipe.png", os.path.join(work, "link.png"))
    for name in ("pipe.png", "link.png"):
        run = subprocess.run([tarvex, "--render", "1", name], cwd=work, env=env,
                             capture_output=True, text=True, timeout=60)
        check(run.returncode == 1 and run.stderr.count("\n") == 1 and "FIFO" in run.stderr,
              f"--render to a FIFO ({name}): status {run.returncode}, {run.stderr!r}")
        check(stat.S_ISFIFO(os.stat(pipe).st_mode), f"--render to {name} replaced the FIFO")
        check(os.path.islink(os.path.join(work, "link.png")), f"--render replaced the link")

for f in failures:
    print(f)
print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
