/*
 * Builds supplier invoices as XML text for the import tests, with no state kept between calls.
 * Amounts are added in integer cents and turned into decimal text only when written, so items, tax
 * and totals agree to the cent. The key is computed from the same NFeGerada fields that go into
 * the XML. The authorised text can then be spoilt by exact string replacement into variants, each
 * paired with the refusal expected for it.
 */
#include "testing/supplier_xml/DocumentosTeste.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace xmlimport_teste {

namespace {

// Cents of a "1234.56" text, and back.
std::int64_t Centavos(const std::string& v) {
    // Needs a point followed by exactly two decimals: "30.01" gives 30 * 100 + 1 = 3001.
    const auto ponto = v.find('.');
    return std::stoll(v.substr(0, ponto)) * 100 + std::stoll(v.substr(ponto + 1));
}
std::string Reais(std::int64_t c) {
    char b[32];
    std::snprintf(b, sizeof b, "%lld.%02lld", static_cast<long long>(c / 100), static_cast<long long>(c % 100));
    return b;
}

}  // namespace

std::string ComDigito(std::string_view chave43) {
    int soma = 0, peso = 2;
    for (std::size_t i = chave43.size(); i-- > 0;) {
        soma += (chave43[i] - '0') * peso;
        peso = peso >= 9 ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 makes d 11 or 10, and the key then ends in 0; a remainder of 5 gives
    // 6.
    const int d = 11 - soma % 11;
    return std::string(chave43) + char('0' + (d >= 10 ? 0 : d));
}

std::string Chave(std::string_view uf, std::string_view emitente, std::string_view modelo, int serie,
                  std::int64_t numero, std::string_view codigo) {
    char b[64];
    std::snprintf(b, sizeof b, "%03d%09lld", serie, static_cast<long long>(numero));
    const std::string e(emitente);
    // The places add up to 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 = 43. The issuer may have at most 14
    // digits, as the padding is an unsigned difference; an 11-digit CPF gets three zeros in front.
    return ComDigito(std::string(uf) + "2403" + std::string(14 - e.size(), '0') + e + std::string(modelo) + b + "1" +
                     std::string(codigo));
}

std::string Fixture(std::string_view nome) {
    std::ifstream f(std::string(KORVA_TEST_SOURCE_DIR) + "/xmlimport/tests/fixtures/" + std::string(nome),
                    std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// State, model and series must match the cUF, mod and serie that GeraNFe writes as literals, just
// as the 2403 set by Chave must match its dhEmi.
std::string ChaveNFe(const NFeGerada& n) { return Chave("35", n.emitente, "55", 1, n.numero); }

std::string GeraNFe(const NFeGerada& n) {
    const std::string chave = ChaveNFe(n);
    std::int64_t produtos = 0, icms = 0;
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
      << "<NFe><infNFe Id=\"NFe" << chave << "\" versao=\"4.00\"><ide><cUF>35</cUF><mod>55</mod><serie>1</serie><nNF>"
      << n.numero << "</nNF><dhEmi>2024-03-15T10:20:30-03:00</dhEmi></ide>"
      << "<emit><CNPJ>" << n.emitente << "</CNPJ><xNome>Embalagens Serra Azul Ltda</xNome><enderEmit><UF>SP</UF>"
      << "</enderEmit></emit><dest><CNPJ>" << n.destinatario << "</CNPJ><xNome>Frigorifico Vale do Cedro S.A.</xNome>"
      << "<enderDest><UF>MS</UF></enderDest></dest>";
    int item = 0;
    for (const ItemGerado& i : n.itens) {
        // Tax is rounded half up per item and the total adds the rounded figures: 30.01 gives
        // (3001 * 12 + 50) / 100 = 360, written 3.60.
        const std::int64_t v = Centavos(i.valor), vIcms = (v * 12 + 50) / 100;
        produtos += v;
        icms += vIcms;
        x << "<det nItem=\"" << ++item << "\"><prod><cProd>" << i.codigo << "</cProd><xProd>ITEM " << i.codigo
          << "</xProd><CFOP>6101</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>" << i.valor << "</vUnCom><vProd>"
          << i.valor << "</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>" << i.valor
          << "</vBC><pICMS>12.00</pICMS><vICMS>" << Reais(vIcms) << "</vICMS></ICMS00></ICMS><IPI><IPINT><CST>53</CST>"
          << "</IPINT></IPI><PIS><PISNT><CST>06</CST></PISNT></PIS><COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS>"
          << "</imposto></det>";
    }
    x << "<total><ICMSTot><vBC>" << Reais(produtos) << "</vBC><vICMS>" << Reais(icms) << "</vICMS><vST>0.00</vST><vProd>"
      << Reais(produtos) << "</vProd><vFrete>0.00</vFrete><vDesc>0.00</vDesc><vIPI>0.00</vIPI><vOutro>0.00</vOutro><vNF>"
      << Reais(produtos) << "</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>";
    if (!n.duplicatas.empty()) {
        x << "<cobr><fat><nFat>" << n.numero << "</nFat><vOrig>" << Reais(produtos) << "</vOrig><vLiq>" << Reais(produtos)
          << "</vLiq></fat>";
        int d = 0;
        // The month has one digit after a literal zero, so this holds up to six instalments, from
        // 2024-04-15 to 2024-09-15. Their sum is not compared with the total.
        for (const std::string& v : n.duplicatas) {
            ++d;
            x << "<dup><nDup>00" << d << "</nDup><dVenc>2024-0" << (3 + d) << "-15</dVenc><vDup>" << v << "</vDup></dup>";
        }
        x << "</cobr>";
    }
    // Authorised in production, as the import takes it.
    x << "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>" << chave
      << "</chNFe><nProt>135240000" << n.numero << "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
      << "</xMotivo></infProt></protNFe></nfeProc>\n";
    return x.str();
}

namespace {

// The search resumes after the inserted text, so a replacement that contains `de` is not replaced
// again. `de` must not be empty, and a text without it comes back unchanged.
std::string TrocaTodos(std::string s, const std::string& de, const std::string& para) {
    for (std::size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + para.size())) s.replace(i, de.size(), para);
    return s;
}

}  // namespace

std::vector<NFeNaoAutorizada> NFesNaoAutorizadas(const std::string& autorizada, const std::string& chave) {
    const std::string espaco = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
    const std::size_t prot = autorizada.find("<protNFe"), fimProt = autorizada.find("</protNFe>");
    const std::string semProt = autorizada.substr(0, prot) + autorizada.substr(fimProt + 10);
    std::string nfe = autorizada.substr(autorizada.find("<NFe"), autorizada.find("</NFe>") + 6 - autorizada.find("<NFe"));
    // Inside nfeProc the element inherits the default namespace. Standing alone it must declare
    // it, or the variant would also lack its namespace and not just the protocol.
    if (nfe.starts_with("<NFe>")) nfe = "<NFe" + espaco + ">" + nfe.substr(5);
    // Position 34 is the emission digit that follows the number. Changing it keeps 44 digits, but
    // the check digit is not recomputed.
    const std::string outra = chave.substr(0, 34) + (chave[34] == '9' ? "0" : "9") + chave.substr(35);
    const std::string fim = " Chave de Acesso: " + chave;
    // The replacements rely on the exact spelling GeraNFe uses. The cancellation changes code and
    // reason together because its refusal quotes both.
    return {
        {"sem protNFe", semProt, "O XML não traz o protocolo de autorização da SEFAZ (<protNFe>)"},
        {"NFe sem nfeProc", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + nfe,
         "O XML traz só a NF-e, sem o protocolo de autorização da SEFAZ (<nfeProc> com <protNFe>)"},
        {"cancelamento",
         TrocaTodos(TrocaTodos(autorizada, "<cStat>100</cStat>", "<cStat>101</cStat>"), "Autorizado o uso da NF-e",
                    "Cancelamento de NF-e homologado"),
         "A NF-e não está autorizada: o protocolo traz a situação 101 (Cancelamento de NF-e homologado)"},
        {"protocolo de outra chave", TrocaTodos(autorizada, "<chNFe>" + chave, "<chNFe>" + outra),
         "O protocolo de autorização do XML é da Chave de Acesso " + outra + ", não da chave da NF-e." + fim},
        {"homologação", TrocaTodos(autorizada, "<tpAmb>1</tpAmb>", "<tpAmb>2</tpAmb>"),
         "A NF-e foi emitida em ambiente de homologação (tpAmb 2)"},
        {"outro namespace", TrocaTodos(autorizada, "http://www.portalfiscal.inf.br/nfe\"", "http://www.portalfiscal.inf.br/cte\""),
         "O XML não está no namespace da NF-e: o elemento <NFe> deve estar em http://www.portalfiscal.inf.br/nfe, não em "
         "http://www.portalfiscal.inf.br/cte." + fim},
        {"sem namespace", TrocaTodos(autorizada, espaco, ""),
         "O XML não está no namespace da NF-e: o elemento <NFe> deve estar em http://www.portalfiscal.inf.br/nfe e não "
         "traz namespace." + fim},
    };
}

NFeGerada NFeDeItens(std::int64_t numero, int itens) {
    NFeGerada n;
    n.numero = numero;
    for (int i = 1; i <= itens; ++i) {
        char c[16];
        std::snprintf(c, sizeof c, "P%04d", i);
        // No two items share a code or a value: three items are 30.01, 30.02 and 30.03, in total
        // 90.06.
        n.itens.push_back({c, Reais(3000 + i)});
    }
    return n;
}

}  // namespace xmlimport_teste
