#!/usr/bin/env python3
"""Every relative link of README.md and docs/*.md resolves.

Finds the Markdown links and images, [text](target) and ![alt](target),
outside code blocks and code spans. A target with a scheme (http:, https:,
mailto:, ...) is left alone. Any other target, less its #anchor, must name a
file or folder that exists, taken from the linking file's folder (from the
repository root when it starts with '/'). An anchor into a Markdown file, or
a bare #anchor into the linking file itself, must be the GitHub slug of one
of its headings: lower case, punctuation other than '-' and '_' dropped
(letters of any script kept), spaces to '-', and -1, -2, ... after repeats.

Prints FILE:LINE and the target of each link that does not resolve, then
"N passed, M failed" (N + M links checked); exits with 1 when M > 0.

    links_test.py REPOSITORY_ROOT
    links_test.py --self-test     the check itself, on a folder with good and broken links
"""
import os
import re
import subprocess
import sys
import tempfile
import urllib.parse

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+?\1")
# The target after "](": <...> or a run without spaces and ')', then an
# optional title.
LINK = re.compile(r"\]\(\s*(<[^>\n]*>|[^)\s]*)(?:\s+(?:\"[^\"]*\"|'[^']*'))?\s*\)")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")
ATX = re.compile(r"^ {0,3}#{1,6}(?:\s+(.*?))?(?:\s+#+)?\s*$")
SETEXT = re.compile(r"^ {0,3}(=+|-+)\s*$")
HTML_ID = re.compile(r"<[^>]*\b(?:id|name)=\"([^\"]+)\"")


def prose_lines(text):
    """(line number, line) of the lines outside fenced code blocks."""
    fence = None
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if fence:
            if match and match.group(1)[0] == fence[0] and len(match.group(1)) >= len(fence):
                fence = None
            continue
        if match:
            fence = match.group(1)
            continue
        yield number, line


def slug(heading):
    """GitHub's anchor of a heading's text."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text only
    text = re.sub(r"<[^>]+>", "", text)                         # HTML tags
    text = text.replace("`", "").replace("*", "")
    text = re.sub(r"[^\w\- ]", "", text.lower())
    return text.replace(" ", "-")


def anchors(path):
    """The anchors a Markdown file offers: its headings' slugs and HTML ids."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found, seen = set(), {}
    previous = ""
    for _, line in prose_lines(text):
        found.update(HTML_ID.findall(line))
        heading = None
        atx = ATX.match(line)
        if atx:
            heading = atx.group(1) or ""
        elif SETEXT.match(line) and previous.strip() and not previous.lstrip().startswith("|"):
            heading = previous.strip()
        previous = line
        if heading is None:
            continue
        base = slug(heading)
        count = seen.get(base, 0)
        seen[base] = count + 1
        found.add(base if count == 0 else f"{base}-{count}")
    return found


def markdown_files(root):
    files = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    for folder, _, names in os.walk(docs):
        files += [os.path.join(folder, n) for n in sorted(names) if n.endswith(".md")]
    return [f for f in files if os.path.isfile(f)]


def check(root):
    """Checks every link; returns (number passed, [failure texts])."""
    passed, failures, anchor_cache = 0, [], {}
    for path in markdown_files(root):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        shown = os.path.relpath(path, root)
        for number, line in prose_lines(text):
            for match in LINK.finditer(CODE_SPAN.sub("", line)):
                target = match.group(1).strip("<>")
                if not target or SCHEME.match(target):
                    continue
                file_part, _, anchor = target.partition("#")
                file_part = urllib.parse.unquote(file_part)
                if not file_part:
                    resolved = path
                elif file_part.startswith("/"):
                    resolved = os.path.join(root, file_part.lstrip("/"))
                else:
                    resolved = os.path.normpath(os.path.join(os.path.dirname(path), file_part))
                problem = None
                if not os.path.exists(resolved):
                    problem = "no such file or folder"
                elif anchor and resolved.endswith(".md") and os.path.isfile(resolved):
                    if resolved not in anchor_cache:
                        anchor_cache[resolved] = anchors(resolved)
                    if urllib.parse.unquote(anchor) not in anchor_cache[resolved]:
                        problem = "no heading with that anchor"
                if problem:
                    failures.append(f"{shown}:{number}: {target}: {problem}")
                else:
                    passed += 1
    return passed, failures


def main(root):
    passed, failures = check(root)
    for failure in failures:
        print(failure)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


SELF_TEST_README = """# Тест: a page

[good file](docs/guide.md) and ![good picture](docs/shot.png) and [folder](docs/)
[good anchor](docs/guide.md#числа-и-знаки-1) [own heading](#тест-a-page)
[broken file](docs/missing.md) ![broken picture](docs/nothing.png)
[broken anchor](docs/guide.md#no-such-heading)
[outside](https://example.org/missing.md) [mail](mailto:someone@example.org)
`[in a code span](docs/missing-too.md)`

```sh
echo "[in a code block](docs/missing-as-well.md)"
```
"""

SELF_TEST_GUIDE = """# Guide

## Числа и знаки

## Числа и знаки

Back to [the README](../README.md#тест-a-page), [`test_x` and more](../README.md#broken).
"""


def self_test():
    """The check on a folder whose good and broken links are known by hand."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs"))
        for name, text in [("README.md", SELF_TEST_README), ("docs/guide.md", SELF_TEST_GUIDE),
                           ("docs/shot.png", "")]:
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, os.path.abspath(__file__), root],
                             capture_output=True, text=True)
        lines = run.stdout.splitlines()
        expected_failures = [
            "README.md:5: docs/missing.md: no such file or folder",
            "README.md:5: docs/nothing.png: no such file or folder",
            "README.md:6: docs/guide.md#no-such-heading: no heading with that anchor",
            "docs/guide.md:7: ../README.md#broken: no heading with that anchor",
        ]
        problems = []
        if run.returncode != 1:
            problems.append(f"exit status {run.returncode}, expected 1")
        if lines[:-1] != expected_failures:
            problems.append("reported:\n  " + "\n  ".join(lines[:-1]) +
                            "\nexpected:\n  " + "\n  ".join(expected_failures))
        if lines[-1:] != ["6 passed, 4 failed"]:
            problems.append(f"last line {lines[-1:]}, expected '6 passed, 4 failed'")
        # With the broken links gone the same folder passes.
        with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as f:
            f.write("# Тест: a page\n\n[good](docs/guide.md#числа-и-знаки)\n")
        os.remove(os.path.join(root, "docs/guide.md"))
        with open(os.path.join(root, "docs/guide.md"), "w", encoding="utf-8") as f:
            f.write("## Числа и знаки\n")
        run = subprocess.run([sys.executable, os.path.abspath(__file__), root],
                             capture_output=True, text=True)
        if run.returncode != 0 or run.stdout != "1 passed, 0 failed\n":
            problems.append(f"a good folder: status {run.returncode}, output {run.stdout!r}")
    for problem in problems:
        print("FAIL:", problem)
    print("self-test " + ("failed" if problems else "passed"))
    return 1 if problems else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    if len(sys.argv) != 2:
        print("usage: links_test.py REPOSITORY_ROOT | --self-test", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
