#!/usr/bin/python3
"""Generates the C++ code and the type stub of one SIP module into its own folder, so that modules generate
concurrently.

usage: sipgen.py NAME SIP_FILE SIP_DIR OUT_DIR QMAKE

Writes OUT_DIR/NAME/sipNAMEpart0.cpp, OUT_DIR/NAME/sipAPINAME.h, OUT_DIR/sip.h and OUT_DIR/NAME/NAME.pyi, the
stub completed from the module's docstrings (sipstub.py).
"""
import os
import shutil
import subprocess
import sys
import tempfile

import sipstub

PYQT_BINDINGS = "/usr/lib/python3/dist-packages/PyQt6/bindings"

PYPROJECT = """\
[build-system]
requires = ["sip >=6.7, <7", "PyQt-builder >=1.14, <2"]
build-backend = "sipbuild.api"

[tool.sip]
project-factory = "pyqtbuild:PyQtProject"

[tool.sip.metadata]
name = "zentrix-{name}"

[tool.sip.project]
sip-files-dir = "{sip_dir}"
sip-include-dirs = ["{pyqt}", "{sip_dir}"]
abi-version = "13.4"
sip-module = "PyQt6.sip"
dunder-init = false

[tool.sip.bindings.{name}]
sip-file = "{sip_file}"
concatenate = 1
protected-is-public = false
pep484-pyi = true
# every generated call in a try block, whose handler (sip/common.sip) maps a C++ exception to Python's
exceptions = true
"""


def main():
    name, sip_file, sip_dir, out_dir, qmake = sys.argv[1:6]
    sip_dir = os.path.abspath(sip_dir)
    sip_file = os.path.relpath(os.path.abspath(sip_file), sip_dir)
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=out_dir) as work:
        with open(os.path.join(work, "pyproject.toml"), "w") as f:
            f.write(PYPROJECT.format(name=name, sip_dir=sip_dir, pyqt=PYQT_BINDINGS, sip_file=sip_file))
        gen = os.path.join(work, "gen")
        run = subprocess.run(
            ["sip-build", "--qmake", qmake, "--no-compile", "--build-dir", gen, "--no-version-info"],
            cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stdout)
            sys.exit(run.returncode)
        outputs = [("sip.h", "sip.h"),
                   (f"{name}/sip{name}part0.cpp", f"{name}/sip{name}part0.cpp"),
                   (f"{name}/sipAPI{name}.h", f"{name}/sipAPI{name}.h")]
        for src, dst in outputs:
            src = os.path.join(gen, src)
            dst = os.path.join(out_dir, dst)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)
        with open(os.path.join(gen, name, f"{name}.pyi")) as f:
            stub = f.read()
        with open(os.path.join(out_dir, name, f"sip{name}part0.cpp")) as f:
            code = f.read()
        try:
            stub = sipstub.complete(stub, code)
        except ValueError as e:
            sys.exit(f"{name}.pyi: {e}")
        with open(os.path.join(out_dir, name, f"{name}.pyi"), "w") as f:
            f.write(stub)


if __name__ == "__main__":
    main()
