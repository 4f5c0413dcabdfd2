// Documents suppliers issued to company 1, waiting on the purchase-invoice list's "Importação
// XML" tab: an authorised NF-e 4.00 of EMBALAGENS PANTANAL (vacuum bags, salt and detergent, three
// instalments) with its XML downloaded, and what earlier imports of the consumption-goods
// category (105) learned of that supplier and of SAL E CONDIMENTOS, so that the import maps
// every item by itself. Made last: it reads the register the rest of the demo wrote.
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

// Bound both in the check and in the insert of Aprende, so a mapping is looked up under the
// category it is stored in.
constexpr int kCategoria = 105;

// Pads with zeros on the left, so 7 in two places is "07". A longer value comes back whole, never
// cut, and would lengthen the key built from it.
std::string Esquerda(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}
// The 44-digit key: state 50, year and month, the issuer, model 55, series, number, form 1,
// a code, and the modulus-11 digit.
std::string ChaveNFe(core::TDateTime emissao, const std::string& cnpj, long long numero) {
    int ano = 0, mes = 0, dia = 0;
    core::DecodeDate(emissao, ano, mes, dia);
    // Gives 43 digits when the issuer's CNPJ has 14 and the number at most nine;
    // DocumentosRecebidos checks the CNPJ's length before it calls this.
    std::string k = "50" + Esquerda(ano % 100, 2) + Esquerda(mes, 2) + cnpj + "55" + "001" + Esquerda(numero, 9) + "1" +
                    "40718263";
    int soma = 0, peso = 2;
    // The weights start at 2 on the rightmost digit and go up to 9 before starting over, so the
    // walk has to run backwards. The ending 263 contributes 3×2 + 6×3 + 2×4 = 32.
    for (auto it = k.rbegin(); it != k.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0; a
    // remainder of 4 gives 7.
    return k + std::to_string(resto < 2 ? 0 : 11 - resto);
}
// The XML wants year, month and day in this order, zero-padded; the time of day is dropped, and
// the caller adds a fixed one for the issue.
std::string DataXml(core::TDateTime d) {
    int ano = 0, mes = 0, dia = 0;
    core::DecodeDate(d, ano, mes, dia);
    return Esquerda(ano, 4) + "-" + Esquerda(mes, 2) + "-" + Esquerda(dia, 2);
}

// The amounts are text because they go into the XML exactly as typed. Nothing computes them, so a
// changed quantity or price needs its value and taxes worked out again by hand: 100 × 3.50 is
// 350.00, and 1.65 % of it, 5.775, is typed as 5.78.
struct ItemRecebido {
    const char* codigo;
    const char* descricao;
    int quantidade;
    const char* unitario;
    const char* valor;    // quantity × unit, to the cent
    const char* icms;     // 12 %
    const char* pis;      // 1.65 %
    const char* cofins;   // 7.6 %
};
// 350.00 + 200.00 + 160.00 = 710.00, the note's total.
const ItemRecebido kItens[] = {
    {"EMB-SV3040", "SACO VACUO 30X40", 100, "3.50", "350.00", "42.00", "5.78", "26.60"},
    {"EMB-SALG", "SAL GROSSO", 40, "5.00", "200.00", "24.00", "3.30", "15.20"},
    {"EMB-DET5", "DETERGENTE ALCALINO", 10, "16.00", "160.00", "19.20", "2.64", "12.16"},
};
// The last instalment is a cent lower so that the three add up to 710.00.
const char* const kDuplicatas[] = {"236.67", "236.67", "236.66"};

// An available stock material of company 1, the k-th by code.
std::vector<std::int64_t> Materiais(db::Engine& e, std::size_t n) {
    std::vector<std::int64_t> r;
    std::int64_t ultimo = 0;
    // Each round asks for the lowest code above the previous one, so the materials come back
    // distinct and in ascending order. Starting from 0 assumes positive codes.
    while (r.size() < n) {
        const std::int64_t m = Chave64(Escalar(
            e, "SELECT MIN(M.CODIGO_MATERIAL) FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL > :U "
               "AND NVL(M.SITUACAO, 'D') <> 'B' AND NVL(M.APLICACAO_DIRETA, 0) = 0 AND M.CODIGO_UNIDADE_MEDIDA IS NOT NULL "
               "AND M.ID_CLASSIFICACAO_FISCAL IS NOT NULL AND M.CODIGO_ALMOXARIFADO IN "
               "(SELECT A.CODIGO_ALMOXARIFADO FROM KORVA_MAT.ALMOXARIFADO A WHERE A.CODIGO_EMPRESA = 1)",
            {BindNumero("U", double(ultimo))}));
        // When no further material qualifies the list stays shorter than asked, and the caller has
        // to check its size.
        if (m == 0) break;
        r.push_back(m);
        ultimo = m;
    }
    return r;
}

// One learned mapping of the category, unless it already knows the supplier's code.
void Aprende(db::Engine& e, const char* tabela, const char* id, const char* sequencia, const char* de,
             const char* para, const db::Bind& valorDe, const db::Bind& valorPara) {
    // Table and column names cannot be bound in SQL, so they are joined into the text and must
    // come from constants, while the values travel as binds. The callers have to name those binds
    // DE and PARA, as the statements do.
    const std::string onde = std::string(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C AND ") + de + " = :DE";
    // An existing mapping wins even when it leads to another code; it is not updated.
    if (Numero(Escalar(e, std::string("SELECT COUNT(*) FROM ") + tabela + onde,
                       {BindNumero("C", kCategoria), valorDe})) > 0)
        return;
    Executa(e, std::string("INSERT INTO ") + tabela + " (" + id + ", SEQUENCIAL_CATEGORIA_ENTRADA, " + de + ", " + para +
                   ") VALUES (" + sequencia + ".NEXTVAL, :C, :DE, :PARA)",
            {BindNumero("C", kCategoria), valorDe, valorPara});
}

// Links a supplier's product code to a material, copying name and unit from the material's row; an
// unknown material inserts nothing. The link itself is not checked for an earlier copy, so a code
// should be passed once per supplier. The conversion is checked, because one material may be
// linked to several suppliers.
void LigaMaterial(db::Engine& e, std::int64_t fornecedor, const std::string& codigo, std::int64_t material) {
    Executa(e, "INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
               "CODIGO_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
               "SELECT KORVA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :F, :COD, M.CODIGO_MATERIAL, M.NOME, M.CODIGO_UNIDADE_MEDIDA "
               "FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :M",
            {BindNumero("F", double(fornecedor)), BindTexto("COD", codigo), BindNumero("M", double(material))});
    // The supplier's unit is the material's own: factor 1.
    Executa(e, "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) "
               "SELECT M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA, 1 FROM KORVA_MAT.MATERIAL M "
               "WHERE M.CODIGO_MATERIAL = :M AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.CONVERSAO_UNIDADE C "
               "WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_MEDIDA_CONVERSAO = M.CODIGO_UNIDADE_MEDIDA)",
            {BindNumero("M", double(material))});
}

}  // namespace

// Reads all it depends on before the first write, so a demo lacking some of it gets no rows here
// rather than half of them. Then come the mappings and supplier codes, the XML, and finally the
// two rows that offer it to the tab.
void DocumentosRecebidos(db::Engine& e, double hoje) {
    const std::string empresa = Digitos(Escalar(e, "SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").Text());
    const std::string emitente =
        Digitos(Escalar(e, "SELECT CGC FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9003").Text());
    const std::vector<std::int64_t> materiais = Materiais(e, 3);
    // Both CNPJs need 14 digits, the issuer's for the length of the key, and each of the three
    // items needs a material of its own.
    if (empresa.size() != 14 || emitente.size() != 14 || materiais.size() < 3) return;

    // What the category learned: the supplier's CFOP, ICMS, IPI and PIS/COFINS codes.
    const std::int64_t natureza = Chave64(Escalar(
        e, "SELECT MIN(CODIGO_NATUREZA_OPERACAO) FROM KORVA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E' "
           "AND CODIGO_NATUREZA_OPERACAO BETWEEN 1101 AND 1199"));
    const std::string ipi = Escalar(e, "SELECT MIN(CODIGO_SITUACAO_IPI) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                       "WHERE OPERACAO = 'E'").Text();
    const double pis = Numero(Escalar(e, "SELECT MIN(CODIGO_SITUACAO_PIS_COFINS) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                         "WHERE OPERACAO = 'E' AND CODIGO_TIPO_TRIBUTACAO = 1"));
    // Zero or empty is taken as no entry code found. This is the last exit before the inserts
    // start.
    if (natureza == 0 || ipi.empty() || pis == 0) return;
    // 5101 is the CFOP each item carries in the XML below; the two must stay equal for the mapping
    // to apply.
    Aprende(e, "KORVA_MAT.DEPARA_NATUREZA_OPERACAO", "ID_DEPARA_NATUREZA_OPERACAO", "KORVA_MAT.SQ_DEPARA_NATUREZA_OPERACAO",
            "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA", BindNumero("DE", 5101),
            BindNumero("PARA", double(natureza)));
    // The code joins the origin 0 and the CST 00 that the XML gives in separate tags.
    Aprende(e, "KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA", "ID_DEPARA_ST", "KORVA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA",
            "CODIGO_ST_DE", "CODIGO_ST_PARA", BindTexto("DE", "000"), BindTexto("PARA", "000"));
    Aprende(e, "KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI", "ID_DEPARA_ST_IPI", "KORVA_MAT.SQ_DEPARA_ST_IPI",
            "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", BindTexto("DE", "053"), BindTexto("PARA", ipi));
    // PIS and COFINS both carry CST 01 in the XML, so this one mapping answers for the two.
    Aprende(e, "KORVA_MAT.DEPARA_ST_PIS_COFINS", "ID_DEPARA_ST_PIS_COFINS", "KORVA_MAT.SQ_DEPARA_ST_PIS_COFINS",
            "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA", BindTexto("DE", "01"), BindNumero("PARA", pis));

    // The supplier's product codes: three of EMBALAGENS PANTANAL, the salt of SAL E CONDIMENTOS.
    for (std::size_t i = 0; i < 3; ++i) LigaMaterial(e, 9003, kItens[i].codigo, materiais[i]);
    // The same material as the salt of the first supplier, so its unit conversion already exists
    // and only the link is added.
    LigaMaterial(e, 9005, "SAL-GR-25", materiais[1]);

    // The NF-e, issued this morning to the company (the tab lists the day's documents).
    const core::TDateTime emissao = hoje;
    // The invoice number is typed once more in the nFat tag further down, which has to follow a
    // change here.
    const long long numero = 48213;
    // Built from the same date, issuer and number the XML shows. The key then goes unchanged into
    // the Id, the protocol, both table rows and the file name, which is how they belong together.
    const std::string chave = ChaveNFe(emissao, emitente, numero);
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                    "versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><cUF>50</cUF>"
                    "<natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>" + std::to_string(numero) +
                    "</nNF><dhEmi>" + DataXml(emissao) + "T09:15:00-04:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest></ide>"
                    "<emit><CNPJ>" + emitente + "</CNPJ><xNome>EMBALAGENS PANTANAL LTDA</xNome><enderEmit><UF>MS</UF>"
                    "</enderEmit><CRT>3</CRT></emit><dest><CNPJ>" + empresa + "</CNPJ><enderDest><UF>MS</UF></enderDest>"
                    "</dest>";
    int n = 0;
    for (const ItemRecebido& it : kItens) {
        ++n;
        // The unit is left as a numbered marker, __UN1__ for the first item, and filled in from
        // the material once the whole text is built.
        x += "<det nItem=\"" + std::to_string(n) + "\"><prod><cProd>" + it.codigo + "</cProd><xProd>" + it.descricao +
             "</xProd><CFOP>5101</CFOP><uCom>__UN" + std::to_string(n) + "__</uCom><qCom>" +
             std::to_string(it.quantidade) + ".0000</qCom><vUnCom>" + it.unitario + "</vUnCom><vProd>" + it.valor +
             "</vProd><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>" + it.valor +
             "</vBC><pICMS>12.00</pICMS><vICMS>" + it.icms + "</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPINT>"
             "<CST>53</CST></IPINT></IPI><PIS><PISAliq><CST>01</CST><vBC>" + it.valor + "</vBC><pPIS>1.6500</pPIS>"
             "<vPIS>" + it.pis + "</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>" + it.valor +
             "</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>" + it.cofins + "</vCOFINS></COFINSAliq></COFINS></imposto></det>";
    }
    // These totals are typed, not summed, and must match the items: PIS is 5.78 + 3.30 + 2.64 =
    // 11.72 and COFINS 26.60 + 15.20 + 12.16 = 53.96.
    x += "<total><ICMSTot><vBC>710.00</vBC><vICMS>85.20</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>710.00</vProd>"
         "<vFrete>0.00</vFrete><vDesc>0.00</vDesc><vIPI>0.00</vIPI><vPIS>11.72</vPIS><vCOFINS>53.96</vCOFINS>"
         "<vOutro>0.00</vOutro><vNF>710.00</vNF></ICMSTot></total><transp><modFrete>0</modFrete></transp><cobr>"
         "<fat><nFat>48213</nFat><vOrig>710.00</vOrig><vLiq>710.00</vLiq></fat>";
    // The instalments 001 to 003 fall due 30, 60 and 90 days after the issue.
    for (int i = 0; i < 3; ++i)
        x += "<dup><nDup>00" + std::to_string(i + 1) + "</nDup><dVenc>" + DataXml(hoje + 30 * (i + 1)) +
             "</dVenc><vDup>" + kDuplicatas[i] + "</vDup></dup>";
    // Status 100 is the tax authority's code for an authorised NF-e, and the protocol names the
    // note by the same key as its Id.
    x += "</cobr></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" + chave +
         "</chNFe><cStat>100</cStat></infProt></protNFe></nfeProc>";
    // Each item in its material's own unit.
    for (std::size_t i = 0; i < 3; ++i) {
        // Item i uses the material that its supplier code was linked to above, so the unit in the
        // XML is the one with the conversion of factor 1.
        const std::string unidade = Escalar(e, "SELECT CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M",
                                            {BindNumero("M", double(materiais[i]))})
                                        .Text();
        const std::string marca = "__UN" + std::to_string(i + 1) + "__";
        // The marker has to be there: replacing at a position that was not found throws. The items
        // and this loop must therefore number the markers alike, from 1 to 3.
        x.replace(x.find(marca), marca.size(), unidade);
    }

    // The id is drawn beforehand because both inserts need it: the second row points to the first
    // through it.
    const std::int64_t id = Chave64(Escalar(e, "SELECT KORVA_FIS.SQ_MDE_CONSULTARETORNO.NEXTVAL FROM DUAL"));
    Executa(e, "INSERT INTO KORVA_FIS.MDE_CONSULTARETORNO (ID_MDE_CONSULTARETORNO, CODIGO_EMPRESA, CHAVE, NNF, SERIE, "
               "CNPJ_EMITENTE, NOME_EMITENTE, DATA_EMISSAO, DHEMI, VALOR, VALOR_TOTAL, SITUACAO, ESPECIE, TIPO_CONSULTA, "
               "XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA, DATA_HORA_CRIACAO) VALUES (:ID, 1, :K, :N, '1', :CNPJ, "
               "'EMBALAGENS PANTANAL LTDA', :D, :D, 710, 710, 'A', 'NFE', 'NFE', 'S', 'N', :D)",
            {BindChave("ID", id), BindTexto("K", chave), BindChave("N", numero), BindTexto("CNPJ", emitente),
             BindData("D", emissao)});
    // Stores the finished text under the document's id and key, so this comes after the units have
    // replaced the markers.
    Executa(e, "INSERT INTO KORVA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, ID_MDE_CONSULTARETORNO, CHAVE, ARQUIVO_ZIP_NOME, "
               "ARQUIVO_XML) VALUES (KORVA_FIS.SQ_MDE_XMLNFE.NEXTVAL, :ID, :K, :ARQ, :XML)",
            {BindChave("ID", id), BindTexto("K", chave), BindTexto("ARQ", "NF" + chave + ".xml"), BindTexto("XML", x)});
}

}  // namespace demo
