// An article as plain text, for a reader without a browser.
#include <gtest/gtest.h>

#include <QString>

#include "study/article_text.h"

TEST(ArticleText, MarkupBecomesLinesAndCharacters)
{
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<h4>FAITH</h4>\r\n&#8594; General scriptures<br>&#8594; See FAITH IN CHRIST<br>",
         "FAITH\n\xE2\x86\x92 General scriptures\n\xE2\x86\x92 See FAITH IN CHRIST"},
        {"<b>&#7936;&#947;&#940;&#960;&#951;</b> <b>agáp&#275;</b> <i>ag-ah'-pay</i><br>from G25;",
         "\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7 ag\xC3\xA1p\xC4\x93 ag-ah'-pay\nfrom G25;"},
        // markup characters written as references stay characters, not tags
        {"a &lt;b&gt; &amp;amp; &quot;c&quot;&nbsp;d &#60;e&#62;", "a <b> &amp; \"c\" d <e>"},
        // line breaks of the source are blanks; empty paragraphs make one empty line
        {"one\r\ntwo<p></p><p>  three  </p><BR/><br>four", "one two\n\nthree\n\nfour"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(study::ArticlePlainText(QString::fromUtf8(c.html)).toStdString(), c.text) << c.html;
}
