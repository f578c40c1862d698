"""zentrix: Qt 6 desktop widgets for PyQt6 hosts."""
