// A CT-e the transport-management service brought back for one of company 1's load lists,
// waiting on the purchase-invoice list's "Multi CTe" tab: TRANSPORTES CERRADO (9004) carried
// the frigorífico's load from Dourados to São Paulo, 1.245,40 (1.180,00 by weight, 65,40 of
// toll) with 12 % ICMS, the company paying as sender. What its import needs is here too: the
// freight material, the freight category's (102) mapping of the two components and its
// entry-tax rules from Goiás. The tab's category and account stay unset, as the
// installation leaves them until someone switches the import on. Made last: it reads the
// register the rest of the demo wrote; keys from the tables' sequences, or no row holds.
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"
#include "database/routines/CheckDigits.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

// Looks up in the register the parties and keys a freight document needs, stops before writing
// anything if one is unusable, then inserts the setup rows and last the document itself. The
// 44-digit access key is built first and goes into both the XML and the table row, so the two
// agree. The carrier, the number and the component names also appear in more than one place and
// have to change together. The category constant ties the component mapping to the three tax
// rules.
constexpr int kCategoriaFrete = 102;

// Left-pads with zeros to n characters: Zeros(8841, 9) gives "000008841". A number already that
// long comes back whole, never cut.
std::string Zeros(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    // The length is tested before the subtraction because both sizes are unsigned: a longer number
    // would wrap around to a huge count of zeros.
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

}  // namespace

void MultiCteEntrada(db::Engine& e, double hoje) {
    const std::string empresa = Digitos(Escalar(e, "SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").Text());
    // Used twice, inside the access key and as the issuer's CNPJ in the XML, which must be the
    // same 14 digits.
    const std::string transportadora =
        Digitos(Escalar(e, "SELECT CGC FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9004").Text());
    // The latest load list that has no CT-e row yet. The insert at the end uses this one up, so
    // another call would pick a different list.
    const std::int64_t romaneio = Chave64(Escalar(
        e, "SELECT MAX(SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = 1 AND SEQUENCIAL_ROMANEIO NOT IN "
           "(SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ITEM_MULTICTE)"));
    // The customer must be in SP because the XML ends the trip in São Paulo. LENGTH counts
    // whatever characters the column stores, so it is only a first sieve; the check below counts
    // again what Digitos returned.
    const std::string cliente = Digitos(
        Escalar(e, "SELECT MIN(CGC) FROM KORVA_VEN.CLIENTE WHERE LENGTH(CGC) >= 14 AND UF = 'SP'").Text());
    // Which classification is taken doesn't matter, the material just needs one that exists. MIN
    // over an empty table still returns a row, holding NULL.
    const std::int64_t ncm = Chave64(Escalar(e, "SELECT MIN(ID_CLASSIFICACAO_FISCAL) FROM KORVA_FIS.CLASSIFICACAO_FISCAL"));
    const std::int64_t almoxarifado =
        Chave64(Escalar(e, "SELECT MIN(CODIGO_ALMOXARIFADO) FROM KORVA_MAT.ALMOXARIFADO WHERE CODIGO_EMPRESA = 1"));
    // All lookups are judged here, before the first INSERT, so a register lacking one of them is
    // left untouched rather than half filled. The 102 in the query is written out and has to
    // follow kCategoriaFrete if that changes.
    if (empresa.size() != 14 || transportadora.size() != 14 || cliente.size() != 14 || romaneio == 0 || ncm == 0 ||
        almoxarifado == 0 ||
        Escalar(e, "SELECT 1 FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE NUMERO_CATEGORIA = 102").IsNull())
        return;

    // The freight material, received by the unit.
    const std::int64_t material = ChavesLivres(e, "KORVA_MAT.MATERIAL", "CODIGO_MATERIAL", 1).front();
    // Comes before the conversion and the mapping, since both refer to this material's key.
    Executa(e, "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, SITUACAO, "
               "CODIGO_ALMOXARIFADO, ID_CLASSIFICACAO_FISCAL) VALUES (:M, 'FRETE SOBRE VENDAS', 'UN', 'D', :A, :N)",
            {BindChave("M", material), BindChave("A", almoxarifado), BindChave("N", ncm)});
    // The unit converts to itself at factor 1, so a quantity of 1 UN stays 1.
    Executa(e, "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (:M, 'UN', 1)",
            {BindChave("M", material)});
    // These must match the <xNome> of the two <Comp> blocks in the XML below, letter for letter; a
    // name changed on one side only leaves that component with no mapping of its name.
    const char* const componentes[] = {"FRETE PESO", "PEDAGIO"};
    // Both components lead to the same material, one row each. The bound is fixed at 2, so a third
    // name needs it raised.
    for (int i = 0; i < 2; ++i)
        Executa(e, "INSERT INTO KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, "
                   "SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA) "
                   "VALUES (KORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE.NEXTVAL, :C, :D, :M, 'UN')",
                {BindChave("C", kCategoriaFrete), BindTexto("D", componentes[i]),
                 BindChave("M", material)});

    // The freight category's rules for a carrier of Goiás: interstate freight with ICMS credited,
    // no IPI, PIS and COFINS credited on the freight.
    Executa(e, "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
               "UF_ORIGEM, UF_DESTINO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, "
               "ALIQUOTA_REDUCAO, CREDITA_ICMS, USUARIO_CRIACAO, DATA_CRIACAO) "
               "VALUES (:I, :C, 'GO', 'MS', :D, 2352, '000', 12, 0, 1, 'DEMO', :D)",
            {BindChave("I", ChavesLivres(e, "KORVA_FIS.PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_ICMS", 1).front()),
             BindChave("C", kCategoriaFrete), BindData("D", hoje - 365)});
    // :D serves as both start of validity and creation date. Starting a year back puts today's
    // CT-e inside the rule's period. Unlike the ICMS rule, this one names no states.
    Executa(e, "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
               "DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI, USUARIO_CRIACAO, DATA_CRIACAO) "
               "VALUES (:I, :C, :D, '49', 0, 0, 'DEMO', :D)",
            {BindChave("I", ChavesLivres(e, "KORVA_FIS.PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_IPI", 1).front()),
             BindChave("C", kCategoriaFrete), BindData("D", hoje - 365)});
    Executa(e, "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
               "SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
               "CREDITA_PIS, CREDITA_COFINS, USUARIO_CRIACAO, DATA_CRIACAO) "
               "VALUES (:I, :C, :D, '50', 1.65, 7.6, 1, 1, 'DEMO', :D)",
            {BindChave("I",
                       ChavesLivres(e, "KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS", "ID_PARAMETRO_IMP_ENT_PISCOFINS", 1).front()),
             BindChave("C", kCategoriaFrete), BindData("D", hoje - 365)});

    // The CT-e 3.00, issued this morning: key of state 52, model 57, series 1, its number.
    int ano = 0, mes = 0, dia = 0;
    // The parts feed two formats: two-digit year and month in the key, the full date in the XML.
    core::DecodeDate(hoje, ano, mes, dia);
    const long long numero = 8841;
    // The pieces add up to 43 digits: 2 + 2 + 2 + 14 + 2 + 3 + 9 + 1 + 8. The padding keeps that
    // length fixed: month 3 goes in as "03" and 8841 as "000008841". The last eight digits are
    // repeated in <cCT>, so both change together.
    std::string chave = "52" + Zeros(ano % 100, 2) + Zeros(mes, 2) + transportadora + "57" + "001" + Zeros(numero, 9) + "1" +
                        "30571946";
    // The check digit is worked out over the 43 digits before it is appended as the 44th;
    // chave.substr(43) later picks it out for <cDV>.
    chave += std::to_string(database::ReceitaCheckDigit(chave, 9));
    const std::string data = Zeros(ano, 4) + "-" + Zeros(mes, 2) + "-" + Zeros(dia, 2);
    // The amounts hang together: 1180.00 + 65.40 = 1245.40, which is both the total and the ICMS
    // base, and 12 % of it is 149.448, written 149.45. Changing a component means redoing all of
    // these. The key appears twice, after the "CTe" prefix in the Id and bare in <chCTe>.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
        "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe" + chave + "\" versao=\"3.00\"><ide>"
        "<cUF>52</cUF><cCT>30571946</cCT><CFOP>6352</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>"
        "<mod>57</mod><serie>1</serie><nCT>" + std::to_string(numero) + "</nCT><dhEmi>" + data +
        "T08:40:00-04:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>" + chave.substr(43) +
        "</cDV><tpAmb>1</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>3.00</verProc><cMunEnv>5208707</cMunEnv>"
        "<xMunEnv>GOIANIA</xMunEnv><UFEnv>GO</UFEnv><modal>01</modal><tpServ>0</tpServ><cMunIni>5003702</cMunIni>"
        "<xMunIni>DOURADOS</xMunIni><UFIni>MS</UFIni><cMunFim>3550308</cMunFim><xMunFim>SAO PAULO</xMunFim>"
        "<UFFim>SP</UFFim><retira>1</retira><toma3><toma>0</toma></toma3></ide>"
        "<emit><CNPJ>" + transportadora + "</CNPJ><IE>104556677</IE><xNome>TRANSPORTES CERRADO LTDA</xNome><enderEmit>"
        "<xLgr>Av. Anhanguera</xLgr><nro>5200</nro><xBairro>Setor Oeste</xBairro><cMun>5208707</cMun>"
        "<xMun>GOIANIA</xMun><UF>GO</UF></enderEmit></emit>"
        "<rem><CNPJ>" + empresa + "</CNPJ><xNome>FRIGORIFICO</xNome><enderReme><cMun>5003702</cMun><xMun>DOURADOS</xMun>"
        "<UF>MS</UF></enderReme></rem>"
        "<dest><CNPJ>" + cliente + "</CNPJ><xNome>CLIENTE</xNome><enderDest><cMun>3550308</cMun><xMun>SAO PAULO</xMun>"
        "<UF>SP</UF></enderDest></dest>"
        "<vPrest><vTPrest>1245.40</vTPrest><vRec>1245.40</vRec><Comp><xNome>FRETE PESO</xNome><vComp>1180.00</vComp>"
        "</Comp><Comp><xNome>PEDAGIO</xNome><vComp>65.40</vComp></Comp></vPrest>"
        "<imp><ICMS><ICMS00><CST>00</CST><vBC>1245.40</vBC><pICMS>12.00</pICMS><vICMS>149.45</vICMS></ICMS00></ICMS></imp>"
        "<infCTeNorm><infCarga><vCarga>18640.00</vCarga><proPred>CARNE BOVINA</proPred></infCarga></infCTeNorm>"
        "</infCte></CTe><protCTe versao=\"3.00\"><infProt><tpAmb>1</tpAmb><chCTe>" + chave + "</chCTe><dhRecbto>" + data +
        "T08:41:00-04:00</dhRecbto><nProt>152240000088410</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e"
        "</xMotivo></infProt></protCTe></cteProc>";
    // Number, series, key and issue date repeat what the XML says, so the row and its document
    // describe the same CT-e.
    Executa(e, "INSERT INTO KORVA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, INTEGRADO, PROTOCOLO_INTEGRACAO, "
               "CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, CTE_SITUACAO, CTE_XML, CTE_FINALIZADO) "
               "VALUES (KORVA_VEN.SQ_ITEM_MULTICTE.NEXTVAL, :R, 1, 98841, :N, 1, :K, :D, 'A', :X, 0)",
            {BindChave("R", romaneio), BindChave("N", numero), BindTexto("K", chave), BindData("D", hoje),
             BindTexto("X", xml)});
}

}  // namespace demo
