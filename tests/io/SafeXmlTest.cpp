// What the safe XML reader lets through to the framework's parser: the constructs the product's
// files use, and nothing the parser mishandles (it loops forever on a processing instruction
// followed by text inside an element).

#include "io/SafeXml.h"

#include "Watchdog.h"

#include <gtest/gtest.h>

using namespace varo;

TEST (SafeXml, OnlyWhatTheFilesNeedReachesTheParser)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        { "<A/>", true },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<A x='1' y=\"&lt;&amp;&gt;&quot;&apos;\"/>\r\n", true },
        { "<?pi before the root?><!-- a comment --><A><B/>text &#65; &#x263A; &AMP;<!-- mine --></A><!-- after -->", true },
        { "<A x='a>b'>\n  <B/>\n</A>\n", true },
        { "<VARO_YEMBA><?x?>t</VARO_YEMBA>", false },   // the parser never returns from this
        { "<A><?x?></A>", false },
        { "<A/><?x?>", false },
        { "<!DOCTYPE A [<!ENTITY e 'x'>]><A>&e;</A>", false },
        { "<A><![CDATA[x]]></A>", false },
        { "<A>&e;</A>", false },
        { "<A>&#0;</A>", false },
        { "<A>&#xD800;</A>", false },
        { "<A>&#x110000;</A>", false },
        { "<A>&#12345678;</A>", false },
        { "<A>&#;</A>", false },
        { "<A>&amp</A>", false },
        { "<A x='&bogus;'/>", false },
        { "junk<A/>", false },
        { "<A/>junk", false },
        { "<A/><B/>", false },
        { "<A>", false },
        { "<A x='<?x?>'/>", false },                    // no "<?" from the root on, in a value
        { "<A><!-- <?x?> --></A>", false },             // nor in a comment
        { "<A>< B/></A>", false },                      // tags exactly as the parser reads them
        { "<A><B =\"1\"/></A>", false },
        { "<A><B x/></A>", false },
        { "<A><B x=1/></A>", false },
        { "<A><B x='<'/></A>", false },
        { "<A></A junk>", false },
        { "<A>\n<B\tx = \"1\"\r\ny='2' /></A >", true },
        { "<A><!-- open", false },
        { "<A x='open/>", false },
        { "</A>", false },
        { "", false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (xmlWithinLimits (c.text), c.accepted) << c.text;
        if (! c.accepted)
        {
            EXPECT_EQ (parseXmlSafely (c.text), nullptr) << c.text;
        }
    }
    EXPECT_NE (parseXmlSafely (cases[2].text), nullptr);

    // Nesting as deep as allowed, and one deeper.
    const auto nested = [] (int depth) {
        return juce::String::repeatedString ("<A>", depth) + juce::String::repeatedString ("</A>", depth);
    };
    EXPECT_TRUE (xmlWithinLimits (nested (32)));
    EXPECT_FALSE (xmlWithinLimits (nested (33)));
    EXPECT_TRUE (xmlWithinLimits (nested (40), 40));
}

TEST (SafeXml, TheInstructionThatLoopsTheParserIsRefusedAtOnce)
{
    const juce::String text ("<VARO_YEMBA><?x?>t</VARO_YEMBA>");
    ASSERT_EQ (text.length(), 31);
    varotest::finishesInTime ("reading the instruction", [&] { EXPECT_EQ (parseXmlSafely (text), nullptr); });

    // Found by fuzzing: a tag the parser cannot read makes it read on from a place of its own,
    // here inside what a looser check took for a quoted value, and meet the instruction there.
    const juce::String misread ("<VASC>P\"/` <AR[.0\" <?x?>\r\n\"/><//VMSA>");
    ASSERT_EQ (misread.length(), 37);
    varotest::finishesInTime ("reading a misread tag", [&] { EXPECT_EQ (parseXmlSafely (misread), nullptr); });

    // The check is one pass: a megabyte of instructions costs what a megabyte of text does.
    const auto many = "<A>" + juce::String::repeatedString ("<?x?>t", 200000) + "</A>";
    varotest::finishesInTime ("reading many instructions", [&] { EXPECT_EQ (parseXmlSafely (many), nullptr); });
}

TEST (SafeXml, BytesFromOutsideMustBeUtf8)
{
    bool ok = false;
    EXPECT_EQ (xmlTextOf ("\xef\xbb\xbf<A/>", 7, ok), "<A/>");
    EXPECT_TRUE (ok) << "a byte-order mark is dropped";
    xmlTextOf ("<A x='\xff'/>", 9, ok);
    EXPECT_FALSE (ok);
    xmlTextOf ("<A>\xc3</A>", 8, ok);
    EXPECT_FALSE (ok) << "a sequence cut short";
    EXPECT_EQ (xmlTextOf ("", 0, ok), "");
    EXPECT_TRUE (ok);
}

TEST (SafeXml, TheTreeReadFromTextIsTheFrameworksTree)
{
    // What the framework's parser and ValueTree::fromXml make of a text the check let through.
    const auto frameworkTree = [] (const juce::String& text) {
        const auto xml = parseXmlSafely (text);
        return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
    };
    const auto textOf = [] (const juce::ValueTree& tree) {
        const auto xml = tree.createXml();
        return xml != nullptr ? xml->toString() : juce::String();
    };
    const char* const texts[] = {
        "<A/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <A x=\"1\" y='2'/>",
        "<?pi?><!-- c --><A a=\"&lt;&amp;&gt;&quot;&apos;\" b='&AMP;&Lt;' c=\"&#65;&#x263A;&#X1F941;&#128;\"/><!-- after -->",
        "<A>\n  <B id=\"p1\" value=\"0.5\"/>text &amp; more<!-- x --><C><D/></C >\r\n</A>",
        "<A><B></C></A>",                            // a close tag ends the innermost element whatever its name
        "<A x=\"a\r\nb\tc>d\" z  =  'q\"q'/>",
        "<A x=\"1\" x=\"2\"/>",                      // kept twice by the framework
        "<A base64:x=\"AQID\"/>",                    // binary data
        "<A base64:x=\"not base64!\"/>",
        "<a.b-c_d:e f.g=\"\"/>",
        "<1/>",
        "<A x=\"\xc3\xa9\xe2\x9c\x93\"><B y='\xf0\x9f\xa5\x81'/></A>",
        "<A><B/><B/><B><B/></B></A>",
        "<A><?x?></A>",                              // refused: every one of these gives no tree
        "<A x=1/>",
        "<A><B></A>",
        "<A/><B/>",
        "<A x=\"&bogus;\"/>",
        "",
        "text",
    };
    for (const auto* t : texts)
    {
        const auto text = juce::String::fromUTF8 (t);
        const auto ours = parseTreeSafely (text);
        const auto theirs = frameworkTree (text);
        ASSERT_EQ (ours.isValid(), theirs.isValid()) << t;
        EXPECT_TRUE (ours.isEquivalentTo (theirs)) << t;
        EXPECT_EQ (textOf (ours), textOf (theirs)) << t;
    }
}
