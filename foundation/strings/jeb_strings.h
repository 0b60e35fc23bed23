#pragma once
// The token helpers with which the system takes its texts apart: comma-
// separated record lines, name=value pairs, version strings and the
// tag-marked replies of the web server.
//
// Positions are 1-based. The split functions take the text by reference:
// they return the head and leave the tail in the argument. When the text does
// not hold the delimiter they return the whole text and leave it empty.
//
// Three string kinds occur: QString (the ordinary UTF-16 text), std::u16string
// (the W variants, UTF-16 in the COM string type) and QByteArray (the 8-bit
// variants and the tag functions, text in a single-byte code page, worked on
// as bytes: a one-byte delimiter splits the same in any such code page).

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace tallyfox {

// Position of the first occurrence of Sub in S; 0 when either is empty or
// Sub does not occur.
int PosA(QByteArrayView Sub, QByteArrayView S);

// The value between the first "<Name>" and the first "</Name>" (searched from
// the start of S; tags are case-sensitive and not nested). Empty when either
// tag is absent or nothing lies between them.
QByteArray ExtractTag(QByteArrayView Name, QByteArrayView S);
std::u16string ExtractTagW(std::u16string_view Name, std::u16string_view S);

// The text after the first "</Name>"; empty when that closing tag is absent.
QByteArray DropFirstTag(QByteArrayView Name, QByteArrayView S);

// Split at the first Delim: "a,,b" gives "a", "", "b", then "" with S empty.
QString NextToken(QString& S, QChar Delim);

// Split at the last Delim: "a.b.c" with '.' gives "a.b" and leaves "c".
QString LastToken(QString& S, QChar Delim);
std::u16string LastTokenW(std::u16string& S, char16_t Delim);
QByteArray LastTokenA(QByteArray& S, char Delim);

QString NextComma(QString& S);   // NextToken with ','
QString NextEquals(QString& S);  // NextToken with '='
// The same over a view, without copying: the tokens view the viewed text.
QStringView NextToken(QStringView& S, QChar Delim);
QStringView NextComma(QStringView& S);
QStringView NextEquals(QStringView& S);
QString NextBar(QString& S);     // NextToken with '|'
QString NextDot(QString& S);     // NextToken with '.'
QString LastCommaSplit(QString& S);     // LastToken with ','
QByteArray LastDotSplitA(QByteArray& S);  // LastTokenA with '.'

// Parses "name,a,b=rest": Rest is the text after the first '=' (empty when
// there is none); of the part before it the last comma-separated field gives
// B (-1 when empty or no integer), the one before it A (0 likewise), and what
// stays before those is Name, so commas inside the name survive.
void ParseNameNumbers(const QString& Line, QString& Name, QString& Rest, int& A, int& B);

// S without one trailing CR LF pair.
QString TrimCRLF(const QString& S);

}  // namespace tallyfox
