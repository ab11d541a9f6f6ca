// One machine that answered the LAN search's name-service sweep.
//
// The texts come from the machine's NetBIOS name table (OEM code page, read as GBK); mac is the
// network-card address as six lower-case two-digit hex numbers joined by '.' (00.1a.2b.3c.4d.5e).
#pragma once

#include <QString>

struct TTGroupNet {
    QString ip;
    QString name;         // computer name: the unique name with suffix 0x20
    QString description;  // the unique name with suffix 0x03
    QString group;        // network group: the group name with suffix 0x00
    QString mac;
};
