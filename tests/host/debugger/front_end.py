#!/usr/bin/env python3
"""A small development-environment side of the debugger's wire protocol.

It listens, on the local socket or on the TCP port, for one debugged program, prints every packet
that arrives as "< NAME FIELDS" (without the resume count), and takes commands on its input:

  break OFFSET      a breakpoint at OFFSET bytes from the start of the program's image
  clear OFFSET      removes it
  run | step | over | out [THREAD]
  print ADDRESS     the String in the variable at ADDRESS, shown as "= TEXT"
  call NAME OBJECT  watches OBJECT, then asks for the Int32 that NAME gives for it
  send NAME FIELDS  any packet, with the current resume count
  close             drops the connection

It keeps the resume count as the program does: running and stepping raise it.
"""

import argparse
import os
import select
import socket
import struct
import sys

SOCKET_PATH = "/tmp/DrovLocalDebug"
PORT = 13897
RESUMING = {"RUN": "RUN", "STEP": "STEP", "OVER": "STEPOVER", "OUT": "STEPOUT"}


def say(*words):
    print(*words, flush=True)


def text_section_address(program):
    """The address of ".text" in the program's image, from its ELF section headers."""
    with open(program, "rb") as elf:
        data = elf.read()
    section_offset, = struct.unpack_from("<Q", data, 0x28)
    entry_size, count, names_index = struct.unpack_from("<HHH", data, 0x3A)
    def header(index):
        return struct.unpack_from("<IIQQQQ", data, section_offset + index * entry_size)
    names = header(names_index)[4]
    for index in range(count):
        name, _, _, address, _, _ = header(index)
        if data[names + name:data.index(b"\0", names + name)] == b".text":
            return address
    raise SystemExit("no .text in " + program)


def hex_field(value, size):
    return "%0*X" % (2 * size, value & ((1 << (8 * size)) - 1))


def decode_string(field):
    _, _, digits = field.partition(":")
    return bytes.fromhex(digits).decode("utf-8", "replace")


class FrontEnd:
    def __init__(self, program):
        self.text = text_section_address(program) if program else 0
        self.count = 0
        self.connection = None
        self.received = b""

    def send(self, name, *fields):
        line = " ".join([str(self.count), name, *fields]) + "\n"
        self.connection.sendall(line.encode())

    def command(self, words):
        verb = words[0].upper()
        if verb in RESUMING:
            self.send(RESUMING[verb], *(hex_field(int(w, 0), 8) for w in words[1:]))
            if verb != "BREAK":
                self.count += 1
        elif verb in ("BREAK", "CLEAR") and len(words) == 2:
            offset = int(words[1], 0) - self.text
            self.send("BPS" if verb == "BREAK" else "BPC", hex_field(offset, 4))
        elif verb == "PRINT":
            self.send("DS", hex_field(int(words[1], 0), 8), hex_field(0, 4))
        elif verb == "CALL":
            self.send("OWLS", hex_field(int(words[2], 0), 8))
            self.send("DPVI", hex_field(int(words[2], 0), 8), words[1], hex_field(0, 4))
        elif verb == "SEND":
            self.send(*words[1:])
        elif verb == "CLOSE":
            self.connection.close()
            self.connection = None
        else:
            say("? " + " ".join(words))

    def packet(self, line):
        count, _, rest = line.partition(" ")
        say("< " + rest)
        fields = rest.split(" ")
        if fields[0] == "VALS" and len(fields) > 4:
            say("= " + decode_string(fields[4]))

    def serve(self, listener):
        self.connection, _ = listener.accept()
        say("attached")
        typed = b""
        while self.connection:
            # Read without Python's buffering, which would hide lines from select.
            ready, _, _ = select.select([self.connection, sys.stdin], [], [])
            if sys.stdin in ready:
                piece = os.read(sys.stdin.fileno(), 1 << 16)
                if not piece:
                    return
                *lines, typed = (typed + piece).split(b"\n")
                for line in lines:
                    if line.split() and self.connection:
                        self.command(line.decode().split())
                continue
            piece = self.connection.recv(1 << 16)
            if not piece:
                say("ended")
                return
            *lines, self.received = (self.received + piece).split(b"\n")
            for line in lines:
                self.packet(line.decode("ascii", "replace"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("transport", choices=["local", "tcp"])
    parser.add_argument("--program", help="the debugged executable, for breakpoint offsets")
    parser.add_argument("--as-user", type=int, help="listen as this user id")
    arguments = parser.parse_args()
    if arguments.as_user is not None:
        os.setresgid(arguments.as_user, arguments.as_user, arguments.as_user)
        os.setresuid(arguments.as_user, arguments.as_user, arguments.as_user)
    if arguments.transport == "local":
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        if os.path.exists(SOCKET_PATH):
            os.unlink(SOCKET_PATH)
        listener.bind(SOCKET_PATH)
    else:
        listener = socket.socket()
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(("127.0.0.1", PORT))
    listener.listen(1)
    say("listening")
    FrontEnd(arguments.program).serve(listener)


if __name__ == "__main__":
    main()
