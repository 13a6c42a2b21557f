#!/usr/bin/python3
# Types keys into GNOME's compositor (mutter) through its remote-desktop interface on the
# session bus DBUS_SESSION_BUS_ADDRESS names: each argument is an X keysym in hex, pressed and
# released. mutter makes its virtual keyboard at the first key, and a press before the client
# has bound that keyboard is lost, so a Shift goes first. The session ends with the script.
import sys
import time

import dbus

bus = dbus.SessionBus()
service = "org.gnome.Mutter.RemoteDesktop"
desktop = bus.get_object(service, "/org/gnome/Mutter/RemoteDesktop")
path = desktop.CreateSession(dbus_interface=service)
session = dbus.Interface(bus.get_object(service, path), service + ".Session")
session.Start()
for keysym in ["ffe1"] + sys.argv[1:]:
    for pressed in (True, False):
        session.NotifyKeyboardKeysym(dbus.UInt32(int(keysym, 16)), pressed)
        time.sleep(0.05)
    if keysym == "ffe1":
        time.sleep(0.5)
time.sleep(0.3)
session.Stop()
