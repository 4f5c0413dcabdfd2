// Supplier XML beside the demo database (the folder "<database>-xml-fornecedor", as the
// warehouse's return file lies beside it), which the demo's document manager hands out by
// key: EMBALAGENS PANTANAL's NF-e 48301 of the oldest layout (2.00), issued today to company
// 1 and not yet entered (vacuum bags on two lines and detergent, two instalments), and its
// NF-e 10006 of last month, already entered. Company 1 reaches the manager's supplier XML as
// "fiscal" in group KORVA. Made after the received documents: it maps by what category 105
// learned of the supplier there.
#include <filesystem>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"
#include "platform/core/FileWrite.h"

namespace demo {

namespace {

std::string Esquerda(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}
std::string DataXml(core::TDateTime d) {
    int ano = 0, mes = 0, dia = 0;
    core::DecodeDate(d, ano, mes, dia);
    return Esquerda(ano, 4) + "-" + Esquerda(mes, 2) + "-" + Esquerda(dia, 2);
}
// The 44-digit key: state 50, year and month, the issuer, model 55, series 1, the number,
// form 1, the code, and the modulus-11 digit.
std::string ChaveDoXml(core::TDateTime emissao, const std::string& cnpj, long long numero, const std::string& codigo) {
    int ano = 0, mes = 0, dia = 0;
    core::DecodeDate(emissao, ano, mes, dia);
    std::string k = "50" + Esquerda(ano % 100, 2) + Esquerda(mes, 2) + cnpj + "55" + "001" + Esquerda(numero, 9) + "1" +
                    codigo;
    int soma = 0, peso = 2;
    for (auto it = k.rbegin(); it != k.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return k + std::to_string(resto < 2 ? 0 : 11 - resto);
}

struct LinhaDoXml {
    const char* codigo;
    const char* descricao;
    int quantidade;
    const char* unitario;
    const char* valor;   // quantity × unit
    const char* icms;    // 12 %
    const char* pis;     // 1.65 %, to the cent
    const char* cofins;  // 7.6 %
    int material;        // which of the supplier's linked materials: 0 bags, 2 detergent
};
// 210.00 + 140.00 + 80.00 = 430.00, the note's total; two instalments of 215.00.
const LinhaDoXml kLinhas[] = {
    {"EMB-SV3040", "SACO VACUO 30X40", 60, "3.50", "210.00", "25.20", "3.47", "15.96", 0},
    {"EMB-SV3040", "SACO VACUO 30X40", 40, "3.50", "140.00", "16.80", "2.31", "10.64", 0},
    {"EMB-DET5", "DETERGENTE ALCALINO", 5, "16.00", "80.00", "9.60", "1.32", "6.08", 2},
};

struct NotaDoXml {
    std::string chave, xml;
};

// An NF-e 2.00 of the supplier to the company, with its lines (units of their materials).
NotaDoXml NFe200(const std::string& emitente, const std::string& empresa, core::TDateTime emissao, long long numero,
                 const std::string& codigo, const std::vector<std::pair<const LinhaDoXml*, std::string>>& linhas,
                 const std::vector<std::pair<core::TDateTime, std::string>>& parcelas, const std::string& total,
                 const std::string& icms, const std::string& pis, const std::string& cofins) {
    NotaDoXml n;
    n.chave = ChaveDoXml(emissao, emitente, numero, codigo);
    std::string& x = n.xml;
    x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
        "versao=\"2.00\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + n.chave +
        "\" versao=\"2.00\"><ide><cUF>50</cUF><cNF>" + codigo + "</cNF><natOp>VENDA DE MERCADORIA</natOp>"
        "<indPag>1</indPag><mod>55</mod><serie>1</serie><nNF>" + std::to_string(numero) + "</nNF><dhEmi>" +
        DataXml(emissao) + "</dhEmi><tpNF>1</tpNF><cMunFG>5002704</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis>"
        "<cDV>" + n.chave.substr(43) + "</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><procEmi>0</procEmi>"
        "<verProc>2.00</verProc></ide><emit><CNPJ>" + emitente + "</CNPJ><xNome>EMBALAGENS PANTANAL LTDA</xNome>"
        "<enderEmit><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF></enderEmit><IE>283111222</IE>"
        "<CRT>3</CRT></emit><dest><CNPJ>" + empresa + "</CNPJ><enderDest><UF>MS</UF></enderDest></dest>";
    int item = 0;
    for (const auto& [l, unidade] : linhas) {
        ++item;
        x += "<det nItem=\"" + std::to_string(item) + "\"><prod><cProd>" + l->codigo + "</cProd><cEAN></cEAN><xProd>" +
             l->descricao + "</xProd><NCM>39232190</NCM><CFOP>5101</CFOP><uCom>" + unidade + "</uCom><qCom>" +
             std::to_string(l->quantidade) + ".0000</qCom><vUnCom>" + l->unitario + "</vUnCom><vProd>" + l->valor +
             "</vProd><cEANTrib></cEANTrib><uTrib>" + unidade + "</uTrib><qTrib>" + std::to_string(l->quantidade) +
             ".0000</qTrib><vUnTrib>" + l->unitario + "</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00>"
             "<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>" + l->valor + "</vBC><pICMS>12.00</pICMS><vICMS>" +
             l->icms + "</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI><PIS><PISAliq>"
             "<CST>01</CST><vBC>" + l->valor + "</vBC><pPIS>1.65</pPIS><vPIS>" + l->pis + "</vPIS></PISAliq></PIS>"
             "<COFINS><COFINSAliq><CST>01</CST><vBC>" + l->valor + "</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>" +
             l->cofins + "</vCOFINS></COFINSAliq></COFINS></imposto></det>";
    }
    x += "<total><ICMSTot><vBC>" + total + "</vBC><vICMS>" + icms + "</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>" +
         total + "</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
         "<vPIS>" + pis + "</vPIS><vCOFINS>" + cofins + "</vCOFINS><vOutro>0.00</vOutro><vNF>" + total +
         "</vNF></ICMSTot></total><transp><modFrete>0</modFrete><vol><qVol>4</qVol><esp>CAIXA</esp>"
         "<pesoL>38.000</pesoL><pesoB>40.500</pesoB></vol></transp><cobr><fat><nFat>" + std::to_string(numero) +
         "</nFat><vOrig>" + total + "</vOrig><vLiq>" + total + "</vLiq></fat>";
    int p = 0;
    for (const auto& [vencimento, valor] : parcelas)
        x += "<dup><nDup>00" + std::to_string(++p) + "</nDup><dVenc>" + DataXml(vencimento) + "</dVenc><vDup>" + valor +
             "</vDup></dup>";
    x += "</cobr></infNFe></NFe><protNFe versao=\"2.00\"><infProt><tpAmb>1</tpAmb><chNFe>" + n.chave +
         "</chNFe><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>\n";
    return n;
}

}  // namespace

std::string PastaXmlFornecedor(const std::string& caminhoBanco) {
    const std::filesystem::path p(caminhoBanco);
    return (p.parent_path() / (p.stem().string() + "-xml-fornecedor")).string();
}

void AcessoXmlFornecedor(db::Engine& e) {
    Executa(e, "UPDATE KORVA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_GRUPO = 'KORVA', XML_USUARIO = 'fiscal', "
               "XML_SENHA = 'xml' || TO_CHAR(CODIGO_EMPRESA) WHERE CODIGO_EMPRESA = 1");
}

int EscreveXmlFornecedor(db::Engine& e, const std::string& caminhoBanco, core::TDateTime hoje) {
    const std::string empresa = Digitos(Escalar(e, "SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").Text());
    const std::string emitente =
        Digitos(Escalar(e, "SELECT CGC FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9003").Text());
    if (empresa.size() != 14 || emitente.size() != 14) return 0;
    // The supplier's codes as the received documents linked them, each in its material's unit.
    auto unidade = [&](const char* codigo) {
        return Escalar(e, "SELECT MIN(M.CODIGO_UNIDADE_MEDIDA) FROM KORVA_MAT.MATERIAL_FORNECEDOR F "
                          "JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = F.CODIGO_MATERIAL "
                          "WHERE F.CODIGO_FORNECEDOR = 9003 AND F.CODIGO_MATERIAL_FORNECEDOR = :C",
                       {BindTexto("C", codigo)})
            .Text();
    };
    std::vector<std::pair<const LinhaDoXml*, std::string>> linhas;
    for (const LinhaDoXml& l : kLinhas) {
        const std::string u = unidade(l.codigo);
        if (u.empty()) return 0;
        linhas.emplace_back(&l, u);
    }
    std::vector<NotaDoXml> notas;
    notas.push_back(NFe200(emitente, empresa, hoje, 48301, "52903174", linhas, {{hoje + 28, "215.00"}, {hoje + 56, "215.00"}},
                           "430.00", "51.60", "7.10", "32.68"));
    // The invoice 10006 entered last month with its key: the same document again.
    const std::string entrada = Escalar(e, "SELECT CHAVE_ACESSO_NFE FROM KORVA_MAT.NOTA_ENTRADA "
                                           "WHERE CODIGO_FORNECEDOR = 9003 AND NOTA_ENTRADA = 10006")
                                    .Text();
    if (entrada.size() == 44) {
        const std::vector<std::pair<const LinhaDoXml*, std::string>> uma{linhas[2]};
        NotaDoXml n =
            NFe200(emitente, empresa,
                   core::EncodeDate(2000 + std::stoi(entrada.substr(2, 2)), std::stoi(entrada.substr(4, 2)), 1), 10006,
                   entrada.substr(35, 8), uma, {{hoje, "80.00"}}, "80.00", "9.60", "1.32", "6.08");
        // The key the invoice holds, whatever its code: the file is that document.
        const std::string antiga = n.chave;
        for (std::size_t p = n.xml.find(antiga); p != std::string::npos; p = n.xml.find(antiga, p + entrada.size()))
            n.xml.replace(p, antiga.size(), entrada);
        n.chave = entrada;
        notas.push_back(std::move(n));
    }
    const std::string pasta = PastaXmlFornecedor(caminhoBanco);
    std::filesystem::create_directories(pasta);
    for (const NotaDoXml& n : notas) {
        const std::string numero = std::to_string(std::stoll(n.chave.substr(25, 9)));
        core::WriteWholeFile((std::filesystem::path(pasta) / ("nfe" + numero + ".xml")).string(), n.xml);
    }
    return static_cast<int>(notas.size());
}

}  // namespace demo
