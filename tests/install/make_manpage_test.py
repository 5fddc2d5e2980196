"""The manual page generator keeps every line of the help in its place: entries, entries whose
description starts on the next line, prose between them, headed parts and the exit codes."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The generator lives in packaging/, which is no package: load it from its file.
_found = importlib.util.spec_from_file_location(
    "make_manpage", os.path.join(HERE, "..", "..", "packaging", "make_manpage.py"))
make_manpage = importlib.util.module_from_spec(_found)
_found.loader.exec_module(make_manpage)

HELP = """usage: seasons [options]
  --data-dir DIR             the player's data folder (default $XDG_DATA_HOME/seasons,
                             else ~/.local/share/seasons)
  --monkey [--seed N] [--seconds S] [--monkey-script FILE]
                             seeded random play
  --help                     this text
Each option is given at most once; --check and --script are modes,
one at a time.
Exit codes: 0 done, 1 failed, 2 the run could not be made.

Play-script commands (one a line, '#' starts a comment):
  start                      start the game
  expect log "TEXT"          a log line containing .TEXT \\ since the last match
"""


class ManpageTest(unittest.TestCase):
    def test_every_line_of_the_help_lands_in_its_part(self):
        text = make_manpage.page(HELP, "9.9")
        cases = [
            # (what the page holds, after what)
            ('.TH SEASONS 6 "" "Seasons 9.9" "Games"', None),
            (r"\fBseasons\fR [options]", ".SH SYNOPSIS"),
            ('.SH "OPTIONS"', None),
            (r"\fB\-\-data\-dir DIR\fR", ".TP"),
            ("the player's data folder (default $XDG_DATA_HOME/seasons, else ~/.local/share/seasons)",
             r"\fB\-\-data\-dir DIR\fR"),
            ("seeded random play",
             r"\fB\-\-monkey [\-\-seed N] [\-\-seconds S] [\-\-monkey\-script FILE]\fR"),
            (r"Each option is given at most once; \-\-check and \-\-script are modes, one at a time.",
             ".PP"),
            ("0 done, 1 failed, 2 the run could not be made.", ".SH EXIT STATUS"),
            ("One a line, '#' starts a comment.", ".PP"),
            ("start the game", r"\fBstart\fR"),
            (r"a log line containing .TEXT \e since the last match", r'\fBexpect log "TEXT"\fR'),
        ]
        lines = text.splitlines()
        for want, after in cases:
            with self.subTest(want=want):
                self.assertIn(want, lines)
                if after:
                    self.assertEqual(lines[lines.index(want) - 1], after)

    def test_a_line_cannot_become_a_request(self):
        self.assertEqual(make_manpage.roff(".so /etc/passwd"), r"\&.so /etc/passwd")
        self.assertEqual(make_manpage.roff("'br"), r"\&'br")


if __name__ == "__main__":
    unittest.main()
