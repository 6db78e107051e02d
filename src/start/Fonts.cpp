#include "Fonts.h"

#include <QDebug>
#include <QFont>
#include <QFontDatabase>

bool loadFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/qt/qml/Kolmira/assets/fonts/phetsot.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        qWarning().noquote() << "Failed to load font: assets/fonts/phetsot.ttf";
        return false;
    }
    // The file names its own family; the screens ask for it by these two names.
    for (const QString &alias : {QStringLiteral("CustomFont"), QStringLiteral("Custom Font")})
        QFont::insertSubstitution(alias, families.first());
    return true;
}
