#!/usr/bin/env python3
"""Cases of the layer check, each on a small tree of its own."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_layers  # noqa: E402

# The words the check looks for, built from parts so that this file passes it.
WORD = "sp" + "ec"
SECTION = "Pa" + "rt 7.101"


def findings(files):
    """The findings of the check on a tree holding `files` ({path: text})."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return check_layers.check(root)


class IncludeRules(unittest.TestCase):
    def test_includes(self):
        # (file, line it holds, part of the finding or None when allowed)
        cases = [
            ("calc/engine/statistics.cpp", "#include <QString>", "includes a Qt header"),
            ("app/core/rules.h", "#include <QtCore/QObject>", "includes a Qt header"),
            ("app/main_frame.cpp", "#include <QString>", None),  # the Qt layer
            ("dialogs/core/view_sheet.cpp", '#include "app/core/project_tree_model.h"', None),
            ("report/core/sections.cpp", '#include "dialogs/core/room_sheet.h"', None),
            ("report/core/sections.cpp", '#include "app/core/command_ids.h"', None),
            ("tools/calc_command.cpp", '#include "app/core/project_commands.h"', None),
            ("app/core/project_commands.cpp", '#include "dialogs/core/room_sheet.h"', "reaches a layer above"),
            ("calc/engine/calc_run.cpp", '#include "app/core/command_ids.h"', "reaches a layer above"),
            ("view/core/tests/drawing_test.cpp", '#include "dialogs/core/view_sheet.h"', "reaches a layer above"),
            ("dialogs/core/view_sheet.cpp", '#include "app/main_frame.h"', "reaches the GUI layer"),
            ("app/core/tests/startup_test.cpp", '#include "app/tests/example_luminaires.h"', "reaches the GUI layer"),
            ("luminaires/loader.h", '#include "document/luminaire_loader.h"', "must not include document/"),
            ("document/doc.cpp", '#include "luminaires/luminaire_loader.h"', None),
            # The table editor stands beside the lighting program, in its windows and its tests too.
            ("tableeditor/tabulo_frame_close.cpp", '#include "app/core/app_settings.h"', "must not include app/"),
            ("tableeditor/tests/save_test.cpp", '#include "app/core/shell_string_ids.h"', "must not include app/"),
            ("tableeditor/tabulo_main.cpp", '#include "app/orvia_app.h"', "must not include app/"),
            ("tableeditor/tabulo_frame.cpp", '#include "cipher/verify_key.h"', None),
            ("tools/tabulo_commands.cpp", '#include "app/core/project_commands.h"', None),
        ]
        for path, line, want in cases:
            with self.subTest(path=path, line=line):
                got = findings({path: line + "\n"})
                if want is None:
                    self.assertEqual(got, [])
                else:
                    self.assertEqual(len(got), 1, got)
                    self.assertIn(f"{path}:1:", got[0])
                    self.assertIn(want, got[0])


class WordRules(unittest.TestCase):
    def test_words_in_code_comments_and_file_names(self):
        self.assertEqual(len(findings({"model/room.cpp": f"// as the {WORD} says\n"})), 1)
        self.assertEqual(len(findings({"model/room.cpp": f"// see {SECTION}\n"})), 1)
        self.assertEqual(len(findings({"model/room.h": f"struct Lamp{WORD.capitalize()} {{}};\n"})), 1)
        self.assertEqual(len(findings({f"calc/{WORD}_notes.txt": "\n"})), 1)
        # Words that merely contain the letters pass.
        self.assertEqual(findings({"model/room.cpp": "// spectrum, special, inspect, respect\n"}), [])


if __name__ == "__main__":
    unittest.main()
