#include "ui/pictures.h"

#include <QImageReader>
#include <QPixmap>

namespace tolkoran::ui {

QIcon ProgramPicture(const QString& name) {
    QIcon icon;
    for (int size : kPictureSizes) {
        // Read by Qt's built-in PNG reader. Without the format detection
        // switched off, Qt loads every image-format plugin to ask it about
        // the file first, even with the format named (milliseconds at start-up).
        QImageReader reader(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace tolkoran::ui
