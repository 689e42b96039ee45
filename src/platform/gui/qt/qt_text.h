// Conversions between the model's values and Qt's.
#pragma once

#include <QDate>
#include <QFont>
#include <QString>
#include <string>

#include "platform/gui/component.h"

namespace dormivo::gui::qt {

inline QString ToQ(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQ(const QString& text) { return text.toStdString(); }

// Day numbers count from 1899-12-30.
inline QDate DayToDate(double day) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(day)); }
inline double DateToDay(const QDate& date) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

inline QFont ToQFont(const TFont& font) {
    QFont result;
    // Where the named face is missing, a Chinese locale would otherwise take
    // every character, digits included, from a CJK face that has no bold:
    // common Latin faces with a bold come first, CJK text still falls back.
    result.setFamilies({ToQ(font.Name), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                        QStringLiteral("Liberation Sans")});
    if (font.Height < 0)
        result.setPixelSize(-font.Height);
    else if (font.Height > 0)
        result.setPixelSize(font.Height);
    result.setBold(font.Bold);
    return result;
}

}  // namespace dormivo::gui::qt
