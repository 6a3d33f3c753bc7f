"""What the checks on the accessibility bus share: the program's folder made ready, a failure
that leaves a screenshot and what the program said, the bus given time to deliver its events,
waiting for a condition, and windows found by their titles."""
import os
import subprocess
import sys
import time

from gi.repository import GLib


class Check:
    def __init__(self, work, shots, name, wait_seconds=10):
        self.work = work
        self.shots = shots
        self.name = name  # the screenshot of a failure is NAME-failed.png
        self.wait_seconds = wait_seconds
        self.program = None  # killed on a failure

    def write_profile(self, options=()):
        """A kv20.ini without sound, timer or statistics, and these lines under [Options]."""
        with open(os.path.join(self.work, "kv20.ini"), "w") as ini:
            ini.write("[Options]\nShow Stats=False\n")
            for line in options:
                ini.write(line + "\n")
            ini.write("\n[Sound]\nOn/Off=False\n\n[Timer]\nOn/Off=False\n")

    def fail(self, message):
        print("FAIL: " + message, file=sys.stderr)
        subprocess.run(["import", "-window", "root",
                        os.path.join(self.shots, self.name + "-failed.png")])
        stderr = os.path.join(self.work, "stderr")
        if os.path.exists(stderr):
            print("--- the program said:\n" + open(stderr).read(), file=sys.stderr)
        if self.program is not None:
            self.program.kill()
        sys.exit(1)

    @staticmethod
    def pump(seconds):
        """Lets the bus deliver its events for a while."""
        end = time.time() + seconds
        context = GLib.MainContext.default()
        while time.time() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def wait_for(self, what, test, seconds=None):
        seconds = self.wait_seconds if seconds is None else seconds
        end = time.time() + seconds
        while time.time() < end:
            self.pump(0.1)
            found = test()
            if found:
                return found
        self.fail("waited %d s for %s" % (seconds, what))

    def window(self, pattern):
        # xdotool matches the title byte by byte: ".+" stands for a letter such as "ä".
        def search():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                 capture_output=True, text=True).stdout.split()
            return out[0] if out else None
        return self.wait_for("a window named " + pattern, search, 20)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)
