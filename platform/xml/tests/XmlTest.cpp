#include "platform/xml/Xml.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(Xml, ElementosPeloNomeLocalNoEspacoDeNomesQualquerQueSejaOPrefixo) {
    const auto d = xml::Documento::Le(
        "<s:Envelope xmlns:s=\"urn:env\"><s:Body><R xmlns=\"urn:a\" xmlns:b=\"urn:b\">"
        "<b:X>um</b:X><X>dois</X><c:X xmlns:c=\"urn:b\">tr&#234;s &amp; &lt;4&gt;<![CDATA[<5>]]></c:X>"
        "<Y xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/></R></s:Body></s:Envelope>");
    const xml::No raiz = d.Raiz();
    EXPECT_TRUE(raiz.E("Envelope", "urn:env"));
    const xml::No r = raiz.Filho("Body", "urn:env").Filho("R", "urn:a");
    ASSERT_TRUE(r);
    const auto filhos = r.Elementos();
    ASSERT_EQ(filhos.size(), 4u);
    EXPECT_EQ(filhos[0].EspacoNomes(), "urn:b");
    EXPECT_EQ(filhos[1].EspacoNomes(), "urn:a");
    EXPECT_EQ(filhos[2].EspacoNomes(), "urn:b");
    EXPECT_EQ(filhos[2].Texto(), "três & <4><5>");
    EXPECT_EQ(r.Filho("X", "urn:a").Texto(), "dois");
    EXPECT_FALSE(r.Filho("X", "urn:c"));
    EXPECT_TRUE(filhos[3].Nulo());
    EXPECT_FALSE(filhos[1].Nulo());
}

TEST(Xml, FilhosPeloNomeLocalEmQualquerEspacoNumaSoPassada) {
    const auto d = xml::Documento::Le(
        "<R xmlns:a=\"urn:a\">texto<?X instrução?><!-- X --><a:X>um</a:X><X>dois</X><Y>três</Y><a:b:Z>quatro</a:b:Z></R>");
    const xml::No r = d.Raiz();
    // The first element of each local name, whatever its prefix; an instruction or a comment
    // of the same name is not an element.
    EXPECT_EQ(r.FilhoLocal("X").Texto(), "um");
    EXPECT_FALSE(r.FilhoLocal("W"));
    const std::array<std::string_view, 5> nomes = {"Y", "X", "W", "X", "b:Z"};
    std::array<xml::No, 5> achados;
    r.FilhosLocais(nomes, achados);
    EXPECT_EQ(achados[0].Texto(), "três");
    EXPECT_EQ(achados[1].Texto(), "um");
    EXPECT_FALSE(achados[2]);
    EXPECT_EQ(achados[3].Texto(), "um");
    EXPECT_EQ(achados[4].Texto(), "quatro");  // the local name is what follows the first colon
    std::vector<std::string> vistos;
    for (xml::No c = r.PrimeiroElemento(); c; c = c.ProximoElemento()) vistos.push_back(c.Texto());
    EXPECT_EQ(vistos, (std::vector<std::string>{"um", "dois", "três", "quatro"}));
    EXPECT_FALSE(xml::No().FilhoLocal("X"));
    EXPECT_FALSE(xml::No().PrimeiroElemento());
}

TEST(Xml, UmaEntidadeQueNaoEPredefinidaFicaComoVeio) {
    const auto d = xml::Documento::Le("<a>x &nada; y</a>");
    EXPECT_EQ(d.Raiz().Texto(), "x &nada; y");
}

// Each text is refused in words: a DOCTYPE (with or without entities of its own), a text
// that is no XML, a document cut short, one larger or deeper than the limits.
TEST(Xml, TextosRecusados) {
    std::string fundo;
    for (int i = 0; i < 101; ++i) fundo += "<a>";
    fundo += "x";
    for (int i = 0; i < 101; ++i) fundo += "</a>";
    const struct {
        std::string texto;
        std::string motivo;
    } casos[] = {
        {"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>", "DOCTYPE"},
        {"<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>", "DOCTYPE"},
        {"isto não é XML", "não é um XML legível"},
        {"<a><b>cortado</b>", "não é um XML legível"},
        {"<a></b>", "não corresponde"},
        {"", "não é um XML legível"},
        {fundo, "níveis"},
        {"<a>" + std::string(200, 'x') + "</a>", "acima do limite"},
    };
    for (const auto& c : casos) {
        xml::Limites limites;
        limites.tamanho = 150 + (c.motivo == "acima do limite" ? 0 : 10000);
        try {
            xml::Documento::Le(c.texto, limites);
            ADD_FAILURE() << c.texto.substr(0, 60) << " foi lido";
        } catch (const xml::EXml& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
        }
    }
    // The same depth minus one is read.
    EXPECT_NO_THROW(xml::Documento::Le(fundo.substr(3, fundo.size() - 7)));
}

// The depth is the tree's, whatever the text holds that looks like a tag and is none: a quoted
// value, a comment, a CDATA section, an instruction, a text with "/>". Two levels allowed: the
// text of an element two below the document element is one too many, an empty one is not.
TEST(Xml, AProfundidadeEADaArvoreSejaQualForOTexto) {
    const struct {
        const char* texto;
        bool lido;
    } casos[] = {
        {"<a><b>t</b></a>", true},
        {"<a><b><c/></b></a>", true},
        {"<a><b><c x=\"1\"></c></b></a>", true},
        {"<a><b><c>t</c></b></a>", false},
        {"<a><b><c><![CDATA[]]></c></b></a>", false},
        {"<a x=\"/>\"><b><c>t</c></b></a>", false},
        {"<a x='/>' y=\"'\"><b><c>t</c></b></a>", false},
        {"<a><!-- </a> --><b><c>t</c></b></a>", false},
        {"<a><![CDATA[</a>]]><b><c>t</c></b></a>", false},
        {"<a><?p </a>?><b><c>t</c></b></a>", false},
        {"<a>x/>y<b><c>t</c></b></a>", false},
        {"<a><b x=\"<\"><c>t</c></b></a>", false},
        // A tag that looks closed and one that looks open, which a reading blind to quotes or
        // sections would take as even.
        {"<r><a x=\"/>\"><b>t</b></a><e x=\">\"/></r>", false},
        {"<r><![CDATA[</q>]]><a><b>t</b></a><![CDATA[<q>]]></r>", false},
        {"<r><!-- </q> --><a><b>t</b></a><!-- <q> --></r>", false},
        {"<?xml version=\"1.0\"?><!-- <a><a><a> --><a><b><?p <c><c>?><![CDATA[<c><c>]]>t</b></a>", true},
    };
    xml::Limites limites;
    limites.profundidade = 2;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            xml::Documento::Le(c.texto, limites);
            EXPECT_TRUE(c.lido);
        } catch (const xml::EXml& e) {
            EXPECT_FALSE(c.lido);
            EXPECT_NE(std::string(e.what()).find("passa de 2 níveis"), std::string::npos) << e.what();
        }
    }
}

TEST(Xml, OConteudoDeUmElementoVoltaComoXml) {
    const auto d = xml::Documento::Le("<a><b x=\"1\">t&amp;</b><c/></a>");
    EXPECT_EQ(d.Raiz().XmlInterno(), "<b x=\"1\">t&amp;</b><c/>");
}

}  // namespace
