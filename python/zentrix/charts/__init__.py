"""The chart family: plotwick (chart view), glyphpins (overlay markers), tracewire (series), huewheel (palette)."""
