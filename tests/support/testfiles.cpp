/*
 * Lays out fixture files, reads them back and inspects them, and caps the size of files the
 * process writes for a scope through the file-size resource limit. The checking helpers use
 * QVERIFY, which on failure records the failure and returns from the helper only, so the calling
 * test goes on after a failed put or linkToZeroDevice.
 */
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "platform/fileio.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace TestFiles {

void put(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY2(FileIO::writeFileSafely(path, bytes), qPrintable(path));
}

QByteArray get(const QString& path) {
    return FileIO::readFile(path).value_or(QByteArray("<missing>"));
}

QStringList listedBy(const QString& folder, const QString& filter) {
    // Odd-indexed parts hold the pattern lists: "desc|*.a;*.b" splits into [desc, *.a;*.b] and
    // gives *.a and *.b, while a filter with no '|' is read as a pattern list itself.
    const QStringList parts = filter.split(u'|');
    QStringList patterns;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        patterns << parts.at(i).split(u';', Qt::SkipEmptyParts);
    if (parts.size() == 1) patterns << parts.first().split(u';', Qt::SkipEmptyParts);
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name);
}

bool ownerOnly(const QString& path) {
    const QFileInfo info(path);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Owner read is required, and any group or other bit fails the check: 0600 and 0400 pass, 0644
    // and 0200 do not, and a missing path is false.
    return info.exists() && (info.permissions() & QFile::ReadOwner) &&
           !(info.permissions() & others);
}

void linkToZeroDevice(const QString& link, const QString& folder) {
    QString device = QStringLiteral("/dev/zero");
#ifdef Q_OS_UNIX
    const QString own = FileIO::withTrailingSlash(folder) + QStringLiteral(".zero-device");
    // An existing node of that name is reused; mknod succeeds only where the system lets this run
    // make device nodes, and otherwise the link goes to the system device.
    if (QFileInfo(own).exists() ||
        ::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0)
        device = own;
#endif
    QVERIFY2(QFile::link(device, link), qPrintable(link));
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
#ifdef Q_OS_UNIX
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    m_old[0] = old.rlim_cur;
    m_old[1] = old.rlim_max;
    std::signal(SIGXFSZ, SIG_IGN); // the write reports the failure instead
    // The soft limit becomes `bytes` and the hard limit stays as it was, so the destructor can
    // raise the soft limit back to the saved value.
    rlimit limit{rlim_t(bytes), old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
#else
    Q_UNUSED(bytes);
#endif
}

FileSizeLimit::~FileSizeLimit() {
#ifdef Q_OS_UNIX
    rlimit old{rlim_t(m_old[0]), rlim_t(m_old[1])};
    setrlimit(RLIMIT_FSIZE, &old);
#endif
}

} // namespace TestFiles
