/*
 * Draws one A4 page for an NF-e from its TX2 text and the authorisation data the server holds.
 * LeCamposNFe turns the text into maps of note and item fields, Campo reads them, and small
 * helpers shape dates, tax ids and amounts. DanfeDaNFe then walks down the page with a running y
 * in points, drawing through Pagina onto one PdfCanvas. The access key and the protocol come from
 * ProtocoloDanfe and not from the TX2, so a page is made even when the TX2 cannot be read.
 */
#include "testing/fake_edoc/Danfe.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

#include "platform/print/Barcode.h"
#include "platform/print/PdfCanvas.h"
#include "platform/print/PrintError.h"
#include "testing/fake_edoc/Verificacao.h"

namespace fake_edoc {

namespace {

using Campos = std::map<std::string, std::string>;

// A missing name reads as an empty string, so a note with few fields leaves blanks on the page
// instead of stopping it.
std::string Campo(const Campos& c, const char* nome) {
    auto it = c.find(nome);
    return it == c.end() ? std::string() : it->second;
}

// An empty text is not a number here; NumeroBrasileiro therefore tests for an empty fraction
// before it asks.
bool Digitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The length chooses the mask: 14 digits "12345678000195" become "12.345.678/0001-95" and 11
// digits "12345678901" become "123.456.789-01". Other texts come back untouched, which lets the
// recipient's box pass either kind of id.
std::string Cnpj(const std::string& s) {
    if (s.size() == 14 && Digitos(s))
        return s.substr(0, 2) + "." + s.substr(2, 3) + "." + s.substr(5, 3) + "/" + s.substr(8, 4) + "-" + s.substr(12);
    if (s.size() == 11 && Digitos(s))
        return s.substr(0, 3) + "." + s.substr(3, 3) + "." + s.substr(6, 3) + "-" + s.substr(9);
    return s;
}

// "2024-03-13T10:00:00-03:00" as "13/03/2024 10:00:00".
std::string DataHora(const std::string& s) {
    // The length test keeps the substr calls below within the text. The UTC offset after the
    // seconds is dropped, not applied, so the page shows the hour as the note wrote it.
    if (s.size() < 19 || s[4] != '-' || s[10] != 'T') return s;
    return s.substr(8, 2) + "/" + s.substr(5, 2) + "/" + s.substr(0, 4) + " " + s.substr(11, 8);
}

// A text cut to what fits `largura` points in `fonte`.
std::string Cabe(std::string texto, const print::PdfFont& fonte, double largura) {
    while (!texto.empty() && print::TextWidthPt(texto, fonte) > largura) {
        // One byte goes first, then trailing continuation bytes (10xxxxxx), then a lead byte
        // (11xxxxxx). For "é", bytes C3 A9, A9 goes here and C3 below, so valid UTF-8 is not left
        // ending in half a character.
        texto.pop_back();
        while (!texto.empty() && (static_cast<unsigned char>(texto.back()) & 0xC0) == 0x80) texto.pop_back();
        if (!texto.empty() && (static_cast<unsigned char>(texto.back()) & 0xC0) == 0xC0) texto.pop_back();
    }
    return texto;
}

// Drawing helpers over a canvas they do not own: the canvas must outlive the Pagina. The fonts are
// public because DanfeDaNFe measures and cuts texts with the same fonts it draws them in.
class Pagina {
public:
    explicit Pagina(print::PdfCanvas& c) : c_(c) {}

    // A labelled box: the caption small on top, the value below.
    void Caixa(double x, double y, double w, double h, const std::string& rotulo, const std::string& valor,
               bool direita = false) {
        c_.Rect(x, y, w, h);
        c_.Text(x + 2, y + 1.5, Cabe(rotulo, rotulo_, w - 4), rotulo_);
        const std::string v = Cabe(valor, valor_, w - 4);
        // Right alignment starts from the width of the text already cut to w - 4, so a long value
        // still stays 2 points inside both borders.
        const double vx = direita ? x + w - 2 - print::TextWidthPt(v, valor_) : x + 2;
        c_.Text(vx, y + h - 11, v, valor_);
    }
    void Texto(double x, double y, const std::string& t, const print::PdfFont& f) { c_.Text(x, y, t, f); }
    // Here x is the right edge of the text, not its start.
    void Direita(double x, double y, const std::string& t, const print::PdfFont& f) {
        c_.Text(x - print::TextWidthPt(t, f), y, t, f);
    }
    void Titulo(double x, double y, const std::string& t) { c_.Text(x, y, t, secao_); }

    print::PdfFont rotulo_{print::PdfFont::Family::Helvetica, false, false, 5.5};
    print::PdfFont valor_{print::PdfFont::Family::Helvetica, false, false, 8};
    print::PdfFont secao_{print::PdfFont::Family::Helvetica, true, false, 7};
    print::PdfFont item_{print::PdfFont::Family::Helvetica, false, false, 6.5};

private:
    print::PdfCanvas& c_;
};

}  // namespace

// Works on the decimal digits as text, so no binary floating point touches the amount. "4266.235"
// with 2 places drops the "5", rounds "426623" up to "426624" and gives "4.266,24". casas must not
// be negative.
std::string NumeroBrasileiro(const std::string& valor, int casas) {
    std::string s = valor;
    bool negativo = !s.empty() && s[0] == '-';
    if (negativo) s.erase(0, 1);
    const auto ponto = s.find('.');
    std::string inteira = ponto == std::string::npos ? s : s.substr(0, ponto);
    std::string fracao = ponto == std::string::npos ? "" : s.substr(ponto + 1);
    if (!Digitos(inteira) || (!fracao.empty() && !Digitos(fracao))) return valor;
    // Half away from zero on the decimal digits themselves.
    if (static_cast<int>(fracao.size()) > casas) {
        const bool sobe = fracao[casas] >= '5';
        fracao.resize(casas);
        if (sobe) {
            // Rounding up carries through integer and fraction as one digit string. "9.996" with 2
            // places makes "999"; the nines turn to zeros, a "1" is put in front, and "1000"
            // splits into "10" and "00".
            std::string digitos = inteira + fracao;
            int i = static_cast<int>(digitos.size()) - 1;
            for (; i >= 0 && digitos[i] == '9'; --i) digitos[i] = '0';
            if (i < 0) digitos.insert(digitos.begin(), '1');
            else ++digitos[i];
            inteira = digitos.substr(0, digitos.size() - casas);
            fracao = digitos.substr(digitos.size() - casas);
        }
    }
    // Pads a short fraction: "4266.2" with 2 places gets "20". With no places it stays empty and
    // the comma is left out.
    fracao.resize(casas, '0');
    std::string agrupada;
    for (std::size_t i = 0; i < inteira.size(); ++i) {
        // A dot goes before a digit when the digits from there to the end are a multiple of three:
        // in "4266", at the second digit.
        if (i > 0 && (inteira.size() - i) % 3 == 0) agrupada += '.';
        agrupada += inteira[i];
    }
    return (negativo ? "-" : "") + agrupada + (casas > 0 ? "," + fracao : "");
}

// A 44-digit key gives eleven groups; with another length the last group is simply shorter.
std::string ChaveEmGrupos(const std::string& chave) {
    std::string s;
    for (std::size_t i = 0; i < chave.size(); i += 4) s += (s.empty() ? "" : " ") + chave.substr(i, 4);
    return s;
}

std::string DanfeDaNFe(const std::string& tx2, const ProtocoloDanfe& protocolo) {
    const std::optional<CamposNFe> lida = LeCamposNFe(tx2);
    // A named empty map, so that n can refer to either side without a copy; it must live as long
    // as n.
    const Campos nada;
    const Campos& n = lida ? lida->nota : nada;
    print::PdfCanvas c;
    // The margin m is in points like the converted sizes, which leaves about 555 points of width
    // for w.
    const double largura = print::MmToPt(210), altura = print::MmToPt(297), m = 20, w = largura - 2 * m;
    c.AddPage(largura, altura);
    Pagina p(c);
    const print::PdfFont grande{print::PdfFont::Family::Helvetica, true, false, 14};
    const print::PdfFont medio{print::PdfFont::Family::Helvetica, true, false, 9};
    double y = m;

    // Issuer, the document's name and number, the key.
    c.Rect(m, y, w, 96);
    // The cut at 200 points ends the issuer's texts before the dividing line, which stands 214
    // points from the margin while they start at 6.
    p.Texto(m + 6, y + 6, Cabe(Campo(n, "XNOME_C03"), medio, 200), medio);
    p.Texto(m + 6, y + 22, Cabe(Campo(n, "XLGR_C06") + ", " + Campo(n, "NRO_C07"), p.valor_, 200), p.valor_);
    p.Texto(m + 6, y + 34, Cabe(Campo(n, "XBAIRRO_C09"), p.valor_, 200), p.valor_);
    p.Texto(m + 6, y + 46, Cabe(Campo(n, "XMUN_C11") + " - " + Campo(n, "UF_C12"), p.valor_, 200), p.valor_);
    p.Texto(m + 6, y + 58, "CNPJ " + Cnpj(Campo(n, "CNPJ_C02")), p.valor_);
    p.Texto(m + 6, y + 70, "IE " + Campo(n, "IE_C17"), p.valor_);
    const double xd = m + 214;
    c.Line(xd, y, xd, y + 96);
    p.Texto(xd + 8, y + 6, "DANFE", grande);
    p.Texto(xd + 8, y + 24, "Documento Auxiliar da", p.item_);
    p.Texto(xd + 8, y + 32, "Nota Fiscal Eletrônica", p.item_);
    // Just "0" prints as an entry; a missing field prints as an exit.
    p.Texto(xd + 8, y + 44, Campo(n, "TPNF_B11") == "0" ? "0 - Entrada" : "1 - Saída", p.valor_);
    p.Texto(xd + 8, y + 58, "Nº " + Campo(n, "NNF_B08"), medio);
    p.Texto(xd + 8, y + 72, "Série " + Campo(n, "SERIE_B07") + "  Folha 1/1", p.valor_);
    const double xc = xd + 96;
    c.Line(xc, y, xc, y + 96);
    try {
        print::DrawBarcode(c, print::EncodeBarcode(print::Symbology::Code128, protocolo.chave), xc + 6, y + 6,
                           m + w - xc - 12, 40);
    } catch (const print::PrintError&) {
        // A key that cannot be encoded is still printed in digits below.
    }
    p.Texto(xc + 6, y + 52, "CHAVE DE ACESSO", p.rotulo_);
    p.Texto(xc + 6, y + 60, ChaveEmGrupos(protocolo.chave), p.valor_);
    p.Texto(xc + 6, y + 76, "Consulta de autenticidade no servidor de documentos de teste", p.rotulo_);
    y += 96;

    p.Caixa(m, y, w * 0.55, 24, "NATUREZA DA OPERAÇÃO", Campo(n, "NATOP_B04"));
    // Without a protocol, as for a rejected note, the box shows the server's situation instead.
    p.Caixa(m + w * 0.55, y, w * 0.45, 24, "PROTOCOLO DE AUTORIZAÇÃO DE USO",
            protocolo.protocolo.empty() ? protocolo.situacao
                                        : protocolo.protocolo + " - " + protocolo.dataAutorizacao);
    y += 24;
    p.Caixa(m, y, w / 3, 24, "INSCRIÇÃO ESTADUAL", Campo(n, "IE_C17"));
    p.Caixa(m + w / 3, y, w / 3, 24, "CNPJ", Cnpj(Campo(n, "CNPJ_C02")));
    p.Caixa(m + 2 * w / 3, y, w / 3, 24, "DATA DE EMISSÃO", DataHora(Campo(n, "DHEMI_B09")));
    y += 32;

    // Recipient.
    p.Titulo(m, y, "DESTINATÁRIO / REMETENTE");
    y += 10;
    const std::string documento = Campo(n, "CNPJ_E02").empty() ? Campo(n, "CPF_E03") : Campo(n, "CNPJ_E02");
    p.Caixa(m, y, w * 0.6, 24, "NOME / RAZÃO SOCIAL", Campo(n, "XNOME_E04"));
    p.Caixa(m + w * 0.6, y, w * 0.4, 24, "CNPJ / CPF", Cnpj(documento));
    y += 24;
    p.Caixa(m, y, w * 0.5, 24, "ENDEREÇO", Campo(n, "XLGR_E06") + ", " + Campo(n, "NRO_E07"));
    p.Caixa(m + w * 0.5, y, w * 0.3, 24, "BAIRRO", Campo(n, "XBAIRRO_E09"));
    p.Caixa(m + w * 0.8, y, w * 0.2, 24, "CEP", Campo(n, "CEP_E13"));
    y += 24;
    p.Caixa(m, y, w * 0.5, 24, "MUNICÍPIO", Campo(n, "XMUN_E11"));
    p.Caixa(m + w * 0.5, y, w * 0.1, 24, "UF", Campo(n, "UF_E12"));
    p.Caixa(m + w * 0.6, y, w * 0.4, 24, "INSCRIÇÃO ESTADUAL", Campo(n, "IE_E17"));
    y += 32;

    // Totals.
    p.Titulo(m, y, "CÁLCULO DO IMPOSTO");
    y += 10;
    struct Total {
        const char* rotulo;
        const char* campo;
    };
    const Total linha1[] = {{"BASE DE CÁLCULO DO ICMS", "VBC_W03"},
                            {"VALOR DO ICMS", "VICMS_W04"},
                            {"BASE DE CÁLCULO DO ICMS ST", "VBCST_W05"},
                            {"VALOR DO ICMS ST", "VST_W06"},
                            {"VALOR TOTAL DOS PRODUTOS", "VPROD_W07"}};
    const Total linha2[] = {{"VALOR DO FRETE", "VFRETE_W08"},
                            {"VALOR DO SEGURO", "VSEG_W09"},
                            {"DESCONTO", "VDESC_W10"},
                            {"VALOR DO IPI", "VIPI_W12"},
                            {"VALOR TOTAL DA NOTA", "VNF_W16"}};
    // The two arrays become plain pointers here and lose their length, so both must keep the five
    // entries the inner loop counts. An empty total is printed as "0,00".
    for (const auto* linha : {linha1, linha2}) {
        for (int i = 0; i < 5; ++i)
            p.Caixa(m + i * w / 5, y, w / 5, 24, linha[i].rotulo,
                    NumeroBrasileiro(Campo(n, linha[i].campo).empty() ? "0" : Campo(n, linha[i].campo), 2), true);
        y += 24;
    }
    y += 8;

    // Items.
    p.Titulo(m, y, "DADOS DOS PRODUTOS / SERVIÇOS");
    y += 10;
    struct Coluna {
        const char* titulo;
        double largura;
        bool direita;
    };
    // Widths in points; they add up to 495, within the 555 between the margins. The order must
    // match the valores array built for each item.
    const Coluna colunas[] = {{"CÓDIGO", 40, false}, {"DESCRIÇÃO", 132, false}, {"NCM", 38, false},
                              {"CST", 20, false},    {"CFOP", 24, false},       {"UN", 18, false},
                              {"QUANT.", 40, true},  {"V. UNIT.", 40, true},    {"V. TOTAL", 44, true},
                              {"BC ICMS", 44, true}, {"V. ICMS", 36, true},     {"ALÍQ.", 19, true}};
    double x = m;
    c.Rect(m, y, w, 12);
    for (const Coluna& col : colunas) {
        if (col.direita) p.Direita(x + col.largura - 2, y + 3, col.titulo, p.rotulo_);
        else p.Texto(x + 2, y + 3, col.titulo, p.rotulo_);
        x += col.largura;
    }
    y += 12;
    // Items stop 60 points above the bottom margin: 52 for the closing box and 8 of space.
    const double fimItens = altura - m - 60;
    const std::vector<Campos> semItens;
    for (const Campos& it : lida ? lida->itens : semItens) {
        // An item needs 11 points. When the next one does not fit, a notice takes its place and
        // the rest are left out, since the page is the only one.
        if (y + 11 > fimItens) {
            p.Texto(m + 2, y + 2, "(mais itens do que cabem nesta folha)", p.item_);
            y += 11;
            break;
        }
        // One value for each entry of colunas, in the same order; the loop below indexes both by
        // the same i. The fourth joins origin with CST or CSOSN: "0" and "00" print as "000".
        const std::string valores[] = {Campo(it, "CPROD_I02"),
                                       Campo(it, "XPROD_I04"),
                                       Campo(it, "NCM_I05"),
                                       Campo(it, "ORIG_N11") + Campo(it, "CST_N12") + Campo(it, "CSOSN_N12A"),
                                       Campo(it, "CFOP_I08"),
                                       Campo(it, "UCOM_I09"),
                                       NumeroBrasileiro(Campo(it, "QCOM_I10"), 3),
                                       NumeroBrasileiro(Campo(it, "VUNCOM_I10A"), 4),
                                       NumeroBrasileiro(Campo(it, "VPROD_I11"), 2),
                                       NumeroBrasileiro(Campo(it, "VBC_N15").empty() ? "0" : Campo(it, "VBC_N15"), 2),
                                       NumeroBrasileiro(Campo(it, "VICMS_N17").empty() ? "0" : Campo(it, "VICMS_N17"), 2),
                                       NumeroBrasileiro(Campo(it, "PICMS_N16").empty() ? "0" : Campo(it, "PICMS_N16"), 2)};
        x = m;
        for (std::size_t i = 0; i < std::size(colunas); ++i) {
            const std::string v = Cabe(valores[i], p.item_, colunas[i].largura - 4);
            if (colunas[i].direita) p.Direita(x + colunas[i].largura - 2, y + 2, v, p.item_);
            else p.Texto(x + 2, y + 2, v, p.item_);
            x += colunas[i].largura;
        }
        y += 11;
        c.Line(m, y, m + w, y, 0.2);
    }
    c.Rect(m, fimItens, w, 0);

    // What this page is.
    const double yr = altura - m - 52;
    c.Rect(m, yr, w, 52);
    p.Texto(m + 4, yr + 4, "DADOS ADICIONAIS", p.rotulo_);
    p.Texto(m + 4, yr + 16, "Situação no servidor: " + protocolo.situacao, p.valor_);
    p.Texto(m + 4, yr + 30,
            "DANFE de demonstração, desenhado pelo servidor de documentos de teste a partir do TX2 recebido; "
            "sem valor fiscal.",
            p.item_);
    return c.Bytes();
}

}  // namespace fake_edoc
