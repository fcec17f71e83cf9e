// Reading the maker's update page: its title names the newest version ("v20").
#pragma once

#include <QByteArray>
#include <QString>

// The text of the page's first <title> element: character references decoded,
// white space collapsed; "" when the page has none.
QString HtmlPageTitle(const QByteArray& html);

enum class UpdateAnswer {
    NotAnUpdatePage,  // an error page or another page: the title does not begin with "v"
    UpToDate,         // the title is this version's
    NewVersion,       // any other "v..." title
};
UpdateAnswer ReadUpdateTitle(const QString& title);
