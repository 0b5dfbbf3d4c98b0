"""reaction_timer starts a program, reports its start, and reports a press with
the region the reaction repainted: the floor widget repaints its whole picture.
Checks that the tool works, never how long anything took."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from timed_session import TimedProgram, build_paths, scratch_folder, start_display  # noqa: E402


def main():
    paths = build_paths(sys.argv[1])
    xvfb, env = start_display()
    try:
        floor = TimedProgram(paths["timer"], paths["area floor"], scratch_folder("timer-test-"), env)
        started = floor.started
        assert started["window"].startswith("505x481+"), started
        assert float(started["drawn_ms"]) >= float(started["map_ms"]) > 0, started
        assert int(started["peak_kib"]) > 0, started
        answer = floor.send("press 100 100")
        assert answer["region"] == "505x481+0+0", answer
        assert float(answer["last_ms"]) >= float(answer["first_ms"]) > 0, answer
        floor.close()
    finally:
        xvfb.terminate()
    print("reaction_timer: start and press reported")


if __name__ == "__main__":
    main()
