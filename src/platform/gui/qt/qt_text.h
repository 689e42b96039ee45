// Conversions between the model's values and Qt's.
#pragma once

#include <QDate>
#include <QFont>
#include <QString>
#include <cmath>
#include <string>

#include "platform/gui/component.h"
#include "platform/rtl/date_time.h"

namespace dormivo::gui::qt {

inline QString ToQ(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQ(const QString& text) { return text.toStdString(); }

// Day numbers count from 1899-12-30; only the calendar day is kept.
inline QDate DayToDate(double day) {
    const DateTimeFields fields = DecodeDateTime(std::trunc(day));
    return QDate(fields.Year, fields.Month, fields.Day);
}
// A date the calendar does not hold reads as day 0.
inline double DateToDay(const QDate& date) {
    TDateTime day = 0;
    TryEncodeDate(date.year(), date.month(), date.day(), day);
    return day;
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
