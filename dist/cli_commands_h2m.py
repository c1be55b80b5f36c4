#!/usr/bin/env python3
"""Writes the COMMANDS and EXAMPLES sections of the lnchain-cli manual page (a
help2man include file) from the program's own help: the commands that `--help`
lists and what each `COMMAND --help` says, and the examples of `--help`, so the
page cannot drift from the program. help2man itself makes the rest of the page.

    cli_commands_h2m.py OUTPUT.h2m [EMULATOR...] BINARY

(EMULATOR: what runs the program of a cross build here, e.g. qemu-aarch64.)
"""
import re
import subprocess
import sys


def help_text(program, *words):
    return subprocess.run([*program, *words, "--help"], check=True, capture_output=True, text=True,
                          env={"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin"}).stdout


def roff(text):
    """Plain text as roff: backslashes and minus signs escaped, other than ASCII
    as groff's named characters, nothing at the start of a line that roff or
    help2man would read as a request or a section."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    text = "".join(c if ord(c) < 128 else f"\\[u{ord(c):04X}]" for c in text)
    return "\\&" + text if text.startswith((".", "'", "[")) else text


def paragraphs(text):
    return re.split(r"\n\s*\n", text.strip("\n"))


def examples(lines):
    return [".PP", ".RS", ".nf"] + [roff(line.strip()) for line in lines] + [".fi", ".RE"]


def commands(main_help):
    """The command names under "Subcommands:", in the order the help gives them."""
    names, inside = [], False
    for line in main_help.splitlines():
        if line.rstrip().endswith(":") and not line.startswith(" "):
            inside = line.strip() == "Subcommands:"
        elif inside and line.startswith("  ") and line.strip():
            names.append(line.split()[0])
    return names


def command_section(name, text):
    """One command's help as a subsection: summary, usage, options, details, examples."""
    out = [f'.SS "{name}"']
    blocks = paragraphs(text)
    summary, usage = blocks[0].splitlines()[0], blocks[0].splitlines()[1]
    out += [roff(summary), ".PP", ".B " + roff(usage.removeprefix("Usage: ").split(" [")[0]),
            roff("[" + usage.split(" [", 1)[1]) if " [" in usage else ""]
    for block in blocks[1:]:
        lines = block.splitlines()
        heading = lines[0].strip()
        if heading == "Options:":
            for line in lines[1:]:
                # "  --links N REQUIRED     Number of links ..." (two or more blanks between)
                option, _, description = line.strip().partition("  ")
                out += [".TP", "\\fB" + roff(option) + "\\fR", roff(description.strip())]
        elif heading == "Examples:":
            out += [".PP", "Examples:"] + examples(lines[1:])
        else:
            out += [".PP"] + [roff(l) for l in lines]
    return "\n".join(l for l in out if l != "")


def examples_section(main_help):
    """The examples of the program's help, one to a line, and the remarks after them."""
    out = ["[=EXAMPLES]"]
    blocks = paragraphs(main_help)
    start = next(i for i, block in enumerate(blocks) if block.startswith("Examples:"))
    out += examples(blocks[start].splitlines()[1:])
    for block in blocks[start + 1:]:
        if not block.startswith("Exit status:"):  # a section of its own
            out += [".PP"] + [roff(line) for line in block.splitlines()]
    return "\n".join(out)


def main():
    output, program = sys.argv[1], sys.argv[2:]
    main_help = help_text(program)
    sections = ["[COMMANDS]"]
    for name in commands(main_help):
        sections.append(command_section(name, help_text(program, name)))
    sections.append(examples_section(main_help))
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n".join(sections) + "\n")


if __name__ == "__main__":
    main()
