"""Runs the built tarvex-cli as a whole process for what only a process shows: a full disk, a
closed standard output, a reader that stops early, and control characters in an argument that
must not reach the terminal."""
import os
import signal
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
# The record commands read the user's record: here a data directory of the test's own, empty.
DATA_HOME = tempfile.TemporaryDirectory(prefix="tarvex-cli-process-")
os.environ["XDG_DATA_HOME"] = DATA_HOME.name
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def one_clean_line(err):
    """One line, newline-ended, no control byte before the newline."""
    return err.count(b"\n") == 1 and err.endswith(b"\n") and all(
        0x20 <= b != 0x7F for b in err[:-1])


def run(args, **kwargs):
    return subprocess.run([CLI, *args], capture_output=True, **kwargs)


# A full disk: standard output is /dev/full.
with open("/dev/full", "wb") as full:
    for args in (["record"], ["dates", "0", "99999"], ["--help"]):
        r = subprocess.run([CLI, *args], stdout=full, stderr=subprocess.PIPE)
        check(r.returncode == 1, f"{args} > /dev/full: status {r.returncode}, expected 1")
        check(one_clean_line(r.stderr) and b"writing the output failed" in r.stderr
              and b"No space left on device" in r.stderr,
              f"{args} > /dev/full: standard error {r.stderr!r}")

# A closed standard output.
r = subprocess.run(["sh", "-c", '"$0" record >&-', CLI], stderr=subprocess.PIPE)
check(r.returncode == 1, f"record >&-: status {r.returncode}, expected 1")
check(one_clean_line(r.stderr) and b"writing the output failed" in r.stderr,
      f"record >&-: standard error {r.stderr!r}")

# A reader that stops after the first line ends the program quietly by SIGPIPE, also when the
# parent hands it SIGPIPE ignored (Python itself ignores it; restore_signals=False passes that on).
for restore in (True, False):
    p = subprocess.Popen([CLI, "dates", "0", "99999"], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, restore_signals=restore)
    first = p.stdout.readline()
    p.stdout.close()
    err = p.stderr.read()
    status = p.wait()
    check(first == b"index,date\r\n", f"closed pipe: first line {first!r}")
    check(status == -signal.SIGPIPE,
          f"closed pipe (restore_signals={restore}): status {status}, expected SIGPIPE")
    check(err == b"", f"closed pipe (restore_signals={restore}): standard error {err!r}")

# Control characters in arguments: one escaped line, nothing on standard output.
for args in ([b"dates", b"a\nb", b"1"], [b"frequency", b"--period", b"\x1b[2J\x1b[H"],
             [b"record", b"\x9b31m"], [b"\x1b]0;title\x07"], [b"dates", b"-\r\n5", b"7"]):
    r = subprocess.run([os.fsencode(CLI), *args], capture_output=True)
    check(r.returncode == 2, f"{args}: status {r.returncode}, expected 2")
    check(r.stdout == b"", f"{args}: standard output {r.stdout!r}")
    check(one_clean_line(r.stderr) and r.stderr.startswith(b"tarvex-cli: "),
          f"{args}: standard error {r.stderr!r}")

# And the good path still ends well, its output whole.
r = run(["record"])
rows = r.stdout.count(b"\r\n")
check(r.returncode == 0 and r.stderr == b"" and rows == 388,
      f"record: status {r.returncode}, {rows} rows, error {r.stderr!r}")

if failures:
    sys.exit("\n".join(failures))
print("tarvex-cli as a process: full disk, closed output, closed pipe, escaped arguments all right")
