#!/usr/bin/env python3
"""The manual pages as man shows them: no warning from man, the programs' own version, every
command of tarvex-cli --help with every argument its own --help names, every screen tarvex --help
lists (each one --render takes), the files, the exit statuses, and examples that are command lines
the programs take.

    check_manuals.py MANUAL_DIR TARVEX TARVEX_CLI
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def shown(page):
    """The page as man prints it, plain ASCII, one paragraph per line where it fits."""
    env = dict(os.environ, LC_ALL="C", MANWIDTH="250", MAN_KEEP_FORMATTING="")
    run = subprocess.run(["man", "--warnings", "-l", page], env=env, capture_output=True,
                         text=True)
    if run.returncode != 0 or run.stderr:
        fail(f"man says of {page}: {run.stderr.strip()} (status {run.returncode})")
    # Bold and underline are overstrikes when written to a pipe.
    return re.sub(r".\x08", "", run.stdout)


def sections(text):
    found = {}
    name = None
    for line in text.splitlines():
        if re.match(r"^[A-Z][A-Z ]+$", line):
            name = line.strip()
            found[name] = []
        elif name:
            found[name].append(line)
    return {k: "\n".join(v) for k, v in found.items()}


def output(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def check_common(program, text, parts):
    version = output(program, "--version").strip()
    if version not in text.splitlines()[-1]:
        fail(f"the page of {program} is not dated by its version '{version}'")
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS",
                    "EXAMPLES"):
        if section not in parts:
            fail(f"the page of {program} has no {section}")
    if "$XDG_DATA_HOME/tarvex/record.sqlite" not in parts.get("FILES", ""):
        fail(f"the page of {program} does not name the record file")
    for status in ("0", "1", "2"):
        if not re.search(rf"^[ ]+{status}\s", parts.get("EXIT STATUS", ""), re.M):
            fail(f"the page of {program} does not say what status {status} means")
    sentences = re.split(r"(?<=[.;:])\s+", " ".join(parts.get("DESCRIPTION", "").split()))
    repeated = {s for s in sentences if len(s) > 20 and sentences.count(s) > 1}
    if repeated:
        fail(f"the DESCRIPTION of {program} says twice: {sorted(repeated)}")
    for option in re.findall(r"^[ ]+(-[-\w]+|-\w, --\w+)", output(program, "--help"), re.M):
        if option.split(", ")[-1] not in parts.get("OPTIONS", ""):
            fail(f"the page of {program} does not list its option {option}")


def examples(parts, program_name):
    lines = re.findall(rf"^[ ]+({re.escape(program_name)}(?: .*)?)$", parts.get("EXAMPLES", ""),
                       re.M)
    if not lines:
        fail(f"the page of {program_name} gives no example")
    return [shlex.split(line) for line in lines]


def check_cli(page, cli):
    text = shown(page)
    parts = sections(text)
    check_common(cli, text, parts)
    # The page describes the program in its own words; the summary that opens --help would only
    # say the first sentence again.
    summary = output(cli, "--help").splitlines()[0].strip()
    if summary in " ".join(parts.get("DESCRIPTION", "").split()):
        fail(f"the DESCRIPTION of tarvex-cli repeats the summary of its --help: {summary}")
    listed = re.findall(r"^  ([a-z][\w-]*)\s", output(cli, "--help").split("Commands:")[1], re.M)
    if not listed:
        fail("tarvex-cli --help lists no commands")
    entries = re.split(r"^[ ]+(?=tarvex-cli [a-z])", parts.get("COMMANDS", ""), flags=re.M)
    by_command = {e.split()[1]: e for e in entries if e.startswith("tarvex-cli ")}
    for command in listed:
        entry = by_command.get(command)
        if entry is None:
            fail(f"the COMMANDS section has no entry for {command}")
            continue
        help_text = output(cli, command, "--help")
        arguments = re.findall(r"^  (--[\w-]+|[A-Z][A-Z_]*)\b", help_text, re.M)
        for argument in arguments:
            if not re.search(rf"(^|\s|\[){re.escape(argument)}\b", entry):
                fail(f"the entry of {command} does not name its argument {argument}")
    extra = set(by_command) - set(listed)
    if extra:
        fail(f"the COMMANDS section names commands tarvex-cli does not have: {sorted(extra)}")
    # Each example is a command line tarvex-cli takes (a usage error is status 2).
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, XDG_DATA_HOME=home)
        for words in examples(parts, "tarvex-cli"):
            run = subprocess.run([cli] + words[1:], cwd=home, env=env, capture_output=True,
                                 text=True)
            if run.returncode == 2:
                fail(f"the example '{' '.join(words)}' is refused: {run.stderr.strip()}")


def listed_screens(tarvex):
    """The screens of tarvex --help: (number, caption) in the order listed."""
    listing = output(tarvex, "--help").split("\nScreens:\n")
    if len(listing) != 2:
        fail("tarvex --help lists no screens")
        return []
    return [(int(m[1]), m[2]) for m in re.finditer(r"^ +(\d+)  (.+?)(?: \(--\w+\))?$",
                                                    listing[1], re.M)]


def check_screens(text, tarvex, env, home):
    """The page lists every screen of --help, and those are the screens --render takes."""
    screens = listed_screens(tarvex)
    numbers = [n for n, _ in screens]
    if numbers != list(range(len(numbers))) or not numbers:
        fail(f"tarvex --help lists the screens {numbers}, not 0 up to the last")
    flat = " ".join(text.split())
    for number, caption in screens:
        if f"{number} {caption}" not in flat:
            fail(f"the page of tarvex does not list screen {number}, {caption}")
        run = subprocess.run([tarvex, "--render", str(number), f"s{number}.png"], cwd=home,
                             env=env, capture_output=True, text=True)
        if run.returncode != 0:
            fail(f"tarvex --render {number} failed: {run.stderr.strip()}")
    beyond = subprocess.run([tarvex, "--render", str(len(numbers)), "beyond.png"], cwd=home,
                            env=env, capture_output=True, text=True)
    if beyond.returncode != 2:
        fail(f"tarvex --render {len(numbers)}, after the last screen listed, is not refused")


def check_program(page, tarvex):
    text = shown(page)
    parts = sections(text)
    check_common(tarvex, text, parts)
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, XDG_DATA_HOME=home, QT_QPA_PLATFORM="offscreen")
        check_screens(text, tarvex, env, home)
        for words in examples(parts, "tarvex"):
            if "--render" not in words:
                continue  # the window itself is for the window tests
            run = subprocess.run([tarvex] + words[1:], cwd=home, env=env, capture_output=True,
                                 text=True)
            if run.returncode != 0:
                fail(f"the example '{' '.join(words)}' failed: {run.stderr.strip()}")


def main():
    manual_dir, tarvex, cli = (os.path.abspath(a) for a in sys.argv[1:4])
    check_program(os.path.join(manual_dir, "tarvex.1"), tarvex)
    check_cli(os.path.join(manual_dir, "tarvex-cli.1"), cli)
    if failures:
        sys.exit(1)
    print("both manual pages name every command, option, screen, file and status; the examples run")


main()
