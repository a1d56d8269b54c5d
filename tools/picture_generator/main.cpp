// picture_generator OUTPUT_DIR
// Paints the program's pictures and writes them under OUTPUT_DIR:
//   pictures/toolbar_skin.bmp, pictures/tree_pictures.bmp, pictures/about_picture.png
//   share/icons/hicolor/<n>x<n>/apps/strofiki.png for each icon size
// The icon folders have the layout of an installed tree, so that install()
// can copy them as they are.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <iostream>
#include <vector>

#include "pictures.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Through a temporary file, so that a failed run never leaves half a picture.
bool Write(const QImage& image, const QString& path, const char* format)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return false;
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, format) && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: picture_generator OUTPUT_DIR\n";
        return kExitUsage;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    struct Picture {
        QImage image;
        QString path;
        const char* format;
    };
    std::vector<Picture> pictures = {
        {DrawToolbarSkin(), QStringLiteral("pictures/toolbar_skin.bmp"), "BMP"},
        {DrawTreePictures(), QStringLiteral("pictures/tree_pictures.bmp"), "BMP"},
        {DrawAboutPicture(), QStringLiteral("pictures/about_picture.png"), "PNG"},
    };
    for (const int size : kIconSizes) {
        pictures.push_back(
            {DrawProgramIcon(size), QStringLiteral("share/icons/hicolor/%1x%1/apps/strofiki.png").arg(size), "PNG"});
    }
    for (const Picture& picture : pictures) {
        const QString path = output.filePath(picture.path);
        if (!Write(picture.image, path, picture.format)) {
            std::cerr << "picture_generator: cannot write " << path.toStdString() << '\n';
            return kExitFailed;
        }
    }
    return 0;
}
