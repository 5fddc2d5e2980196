"""tools/web/pack_assets.py: the pack keeps what the game in wasm reads of a picture (a PNG's
header, an SVG's root tag) and every other file whole, and writes only what changed."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
TOOL = os.path.join(ROOT, "tools", "web", "pack_assets.py")
sys.path.insert(0, os.path.dirname(TOOL))
import pack_assets  # noqa: E402  (found beside the tool, which is no package)

PNG = b"\x89PNG\r\n\x1a\n" + b"\x00\x00\x00\x0dIHDR" + bytes(13) + b"CRC!" + b"IDAT and the rest"


class SvgHead(unittest.TestCase):
    def test_cut_after_the_root_tag(self):
        cases = [
            # (file, what is kept)
            (b'<svg width="4" height="2"><rect/></svg>', b'<svg width="4" height="2">'),
            (b'<?xml version="1.0"?>\n<!-- art -->\n<svg\n viewBox="0 0 8 8"\n data-slice="3">'
             b'<g/></svg>', b'<?xml version="1.0"?>\n<!-- art -->\n<svg\n viewBox="0 0 8 8"\n'
             b' data-slice="3">'),
            # An element whose name only begins with "svg" is not the root.
            (b'<svgx a="1"/><svg width="1" height="1"><g/></svg>',
             b'<svgx a="1"/><svg width="1" height="1">'),
            (b'<svg/>', b'<svg/>'),
            # Nothing to cut by: kept whole.
            (b'<html>not a picture</html>', b'<html>not a picture</html>'),
            (b'<svg width="1"', b'<svg width="1"'),
        ]
        for body, kept in cases:
            with self.subTest(body=body):
                self.assertEqual(pack_assets.svg_head(body), kept)


class Pack(unittest.TestCase):
    def test_pictures_cut_the_rest_whole_and_only_changes_written(self):
        with tempfile.TemporaryDirectory() as tmp:
            src, out = os.path.join(tmp, "assets"), os.path.join(tmp, "packed")
            files = {
                "art/a.png": PNG,
                "art/b.svg": b'<svg width="9" height="3"><path d="M0 0"/></svg>',
                "scenes/Level1.json": b'{"objects": []}',
            }
            for rel, body in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
                with open(os.path.join(src, rel), "wb") as f:
                    f.write(body)
            run = lambda: subprocess.run([sys.executable, TOOL, src, out], check=True)
            run()
            read = lambda rel: open(os.path.join(out, rel), "rb").read()
            self.assertEqual(read("art/a.png"), PNG[:pack_assets.HEADER])
            self.assertEqual(read("art/b.svg"), b'<svg width="9" height="3">')
            self.assertEqual(read("scenes/Level1.json"), files["scenes/Level1.json"])
            # Unchanged files are left as they are; a file gone from the assets goes.
            stamp = os.stat(os.path.join(out, "art/b.svg")).st_mtime_ns
            os.remove(os.path.join(src, "scenes/Level1.json"))
            run()
            self.assertEqual(os.stat(os.path.join(out, "art/b.svg")).st_mtime_ns, stamp)
            self.assertFalse(os.path.exists(os.path.join(out, "scenes")))


if __name__ == "__main__":
    unittest.main()
