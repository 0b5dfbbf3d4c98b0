// One program run as the kill test sees it: it adds COUNT lines to its journal and,
// after each add has returned (the line synced in the spool), notes the line's
// number in ACK_FILE. With COUNT 0 it only carries what earlier runs left.
#include <fcntl.h>
#include <unistd.h>
#include <QByteArray>
#include <cstdlib>
#include <string>

#include "surface/journal.h"

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    const QByteArray run = argv[3];
    const int count = std::atoi(argv[4]);
    const int acks = ::open(argv[5], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (acks < 0) return 2;
    surface::Journal journal(argv[1], argv[2], "header\trun\tline\tpadding\n");
    for (int line = 0; line < count; ++line) {
        // Lines of many lengths, so that writes end and start anywhere in a page.
        const QByteArray number = QByteArray::number(line);
        journal.add("r\t" + run + '\t' + number + '\t' + QByteArray((line * 37 + run.size() * 11) % 300, 'x') + '\n');
        const QByteArray ack = number + '\n';
        if (::write(acks, ack.constData(), size_t(ack.size())) != ack.size()) return 2;
    }
    return journal.settle(std::chrono::seconds(60)) ? 0 : 1;
}
