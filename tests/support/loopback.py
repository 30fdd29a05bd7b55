"""Loopback helpers shared by the Python tests (tests/desktop) and the
benchmarks (bench/). Python 3 standard library only."""

import socket


def free_port():
    """A loopback port nothing listens on (bound and released at once)."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
