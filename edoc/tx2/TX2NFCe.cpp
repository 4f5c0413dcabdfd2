/*
 * Turns a point-of-sale coupon into text, as an NFC-e or an NF-e depending on the send type,
 * reading everything through the database connection the caller supplies. gerarTX2NFCe gathers one
 * set of named values, reuses it for most statements, and writes header, totals, items, payments,
 * printer and e-mail lines between INCLUIR and SALVAR. The payment step reads back the header
 * lines already in the list and may delete one, so it must run after the header is written. The
 * finished list is handed to the coupon only at the end.
 */
#include "edoc/tx2/TX2NFCe.h"
#include "edoc/tx2/Comum.h"

#include <memory>
#include <vector>

#include "edoc/tx2/TX2.h"
#include "edoc/tx2/U_eDocTX2NFCe.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace edoc::tx2 {

namespace {

using QueryPtr = std::unique_ptr<db::Query>;

// A named value for binding. nulo is kept apart from texto so that an absent value can reach the
// statement as a database null and not as whatever the text holds.
struct Valor {
    const char* nome;
    std::string texto;
    bool nulo = false;
};

// Builds the query on the given connection, which has to outlive it, and binds only the names the
// statement declares, so the same list of values can serve them all.
QueryPtr Prepara(db::Database& pdv, const std::vector<std::string>& sql, const std::vector<Valor>& valores) {
    auto q = std::make_unique<db::Query>(&pdv);
    for (const std::string& l : sql) q->SQL().Add(l);
    for (const Valor& v : valores)
        if (db::Param* p = q->Params().FindParam(v.nome)) {
            if (v.nulo) {
                // The type is set before the value is cleared so that the null is still a string
                // parameter.
                p->SetDataType(db::FieldType::String);
                p->Clear();
            } else {
                p->SetAsString(v.texto);
            }
        }
    return q;
}

// Opens the query as well, so errors in the statement surface at this call and pass on to the
// caller.
QueryPtr AbreNoPdv(db::Database& pdv, const std::vector<std::string>& sql, const std::vector<Valor>& valores) {
    QueryPtr q = Prepara(pdv, sql, valores);
    q->Open();
    return q;
}

std::string Id(std::int64_t id) { return std::to_string(id); }

// The payment groups of the coupon. The header's intermediary indicator is the one the
// groups follow; a coupon the intermediary rules do not reach yet loses it and never
// names an intermediary.
void GerarPagamentosNFCe(db::Database& pdv, core::StringList& lista, std::vector<Valor> v,
                         const ContextoTX2Cupom& contexto) {
    QueryPtr intermediador = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_IntermediadorCupom, v);
    bool intermediario = false;
    int linhaIndicador = -1;
    for (int i = 0; i < lista.Count(); ++i) {
        // Upper-casing the line makes the search independent of how the column alias is written.
        // The prefix is 17 characters long, so substr(17) is the value: "indIntermed_B25c=1" gives
        // 1 and sets intermediario, while a blank or non-numeric value counts as 0. If several
        // lines matched, the last would decide.
        const std::string l = core::UpperCase(lista[i]);
        if (l.rfind("INDINTERMED_B25C=", 0) != 0) continue;
        linhaIndicador = i;
        intermediario = core::StrToIntDef(core::Trim(l.substr(17)), 0) == 1;
    }
    if (Texto(*intermediador, "VIGENTE") != "1") {
        // The deletion waits until the scan is over because it shifts the indexes of the lines
        // behind it. Clearing the flag as well keeps the payment queries in agreement with a
        // header that no longer has the indicator.
        if (linhaIndicador >= 0) lista.Delete(linhaIndicador);
        intermediario = false;
    }
    const std::string enviou(intermediario ? "1" : "0");
    // v is this function's own copy, so the values added here serve the payment statements and do
    // not reach the caller's list.
    v.push_back({"ENVIOU_B25C", enviou});
    v.push_back({"ENVIOU", enviou});
    v.push_back({"CNPJ_INTERMED", Texto(*intermediador, "CNPJ_INTERMED")});
    v.push_back({"ID_PERFIL", Texto(*intermediador, "ID_PERFIL")});
    QueryPtr pagamentos = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_ParteNFCe, v);
    if (!pagamentos->IsEmpty() && Texto(*intermediador, "FUTURA") == "1") {
        const int codigo = core::StrToIntDef(core::Trim(Texto(*pagamentos, "TPAG_YA02")), 0);
        // Both ends are refused: 16 and 19 stop the coupon, while 15 and 20 pass. The test applies
        // only while FUTURA is "1", and a blank code reads as 0 and passes.
        if (codigo >= 16 && codigo <= 19) {
            const std::string texto =
                "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia " +
                Texto(*intermediador, "VIGENCIA_TEXTO") + " para o ambiente de " + contexto.descricaoAmbiente + ".";
            if (contexto.logErro) contexto.logErro(texto);
            // The log line is written first because the exception leaves gerarTX2NFCe too, before
            // the coupon has been given its list.
            throw ERecusaPagamento(texto);
        }
    }
    EscrevePartes(lista, *pagamentos, "YA");
    // The YB part is queried only when the indicator survived the check above, so the text never
    // has an intermediary group without the header line announcing it.
    if (enviou == "1") {
        QueryPtr yb = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_Parte_YB, v);
        EscrevePartes(lista, *yb, "YB");
    }
}

}  // namespace

std::int64_t empresaDoCupom(db::Database& pdv, std::int64_t id_cupom) {
    QueryPtr q = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_EmpresaCupom, {{"CUPOM", Id(id_cupom)}});
    // A coupon that is not found and one whose company is null both give 0, so the caller cannot
    // tell them apart.
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// Returns empty text when the coupon has no row; gerarTX2NFCe then falls back to "65", the model
// of an NFC-e.
std::string modeloDocumentoCupom(db::Database& pdv, std::int64_t id_cupom) {
    QueryPtr q = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_ModeloCupom, {{"CUPOM", Id(id_cupom)}});
    return q->IsEmpty() ? std::string() : Texto(*q, "CODIGO");
}

void gerarTX2NFCe(db::Database& pdv, TNFCe& cupom, const ContextoTX2Cupom& contexto) {
    const bool nfe = cupom.TipoEnvio == TeNFE;
    const std::string id = Id(cupom.id_NFCe);
    std::string modelo = modeloDocumentoCupom(pdv, cupom.id_NFCe);
    if (modelo.empty()) modelo = "65";
    QueryPtr existe = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_existeCST900_NFCe, {{"P_ID_CUPOM", id}});
    QueryPtr natureza = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_NaturezaCupom, {{"CUPOM", id}});
    const std::string natop = natureza->IsEmpty() ? std::string() : Texto(*natureza, "NATOP");
    // Shared by the header, totals, item, payment and extra statements. Versions and NATOP go as
    // null when empty, the environment is cut to its first character ("Produção" becomes "P"), and
    // PEXISTECST900 is "1" as soon as EXISTE holds any text.
    std::vector<Valor> v{{"CUPOM", id},
                         {"EMPRESA", std::to_string(empresaDoCupom(pdv, cupom.id_NFCe))},
                         {"MODELO_DOC", modelo},
                         {"AMBIENTE", contexto.ambiente.substr(0, 1)},
                         {"PTIPO_ENVIO", nfe ? "NFE" : "NFCE"},
                         {"PVERSAO_XML", contexto.versaoXmlNFCe, contexto.versaoXmlNFCe.empty()},
                         {"PVERSAO_XML_NFE", contexto.versaoXml, contexto.versaoXml.empty()},
                         {"PEXISTECST900", Texto(*existe, "EXISTE").empty() ? "0" : "1"},
                         {"NATOP", natop, natop.empty()}};

    auto lista = std::make_shared<core::StringList>();
    lista->Add("INCLUIR");
    {
        QueryPtr cabecalho = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_TagsNFCe, v);
        if (!cabecalho->IsEmpty()) escreverCamposTX2(*lista, *cabecalho);
    }
    // The totals follow the header fields with no keyword line between them, so both belong to the
    // same INCLUIR section.
    QueryPtr totais = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_TagsNFCe_Soma_Totais, v);
    if (!totais->IsEmpty()) escreverCamposTX2(*lista, *totais);
    QueryPtr itens = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_TagsNFCeItem, v);
    int n = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        lista->Add("INCLUIRITEM");
        // Items are numbered by their position in the result, starting at 1, so the statement's
        // row order decides the numbers: three rows give 1, 2 and 3.
        lista->Add("NITEM_H02=" + std::to_string(++n));
        escreverCamposTX2(*lista, *itens);
        lista->Add("SALVARITEM");
    }
    // An NFC-e gets its payment groups whatever the version, an NF-e only with version "4.00". In
    // the skipped case the header's intermediary line stays as it was written.
    if (!nfe || contexto.versaoXml == "4.00") GerarPagamentosNFCe(pdv, *lista, v, contexto);
    if (!nfe && contexto.formaImpressao == "E" && !contexto.impressora.empty())
        lista->Add("Impressora=" + contexto.impressora);
    QueryPtr email = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_EmailCupom, {{"CUPOM", id}});
    const std::string endereco = core::Trim(Texto(*email, "EMAIL"));
    // Without an address the whole e-mail group is left out, subject and PDF flag included.
    if (!endereco.empty()) {
        lista->Add("EmailDestinatario=" + endereco);
        if (nfe) {
            lista->Add("Assunto= Você recebeu uma NF-e!");
            lista->Add("Texto=Segue em anexo o XML e o PDF da NF-e");
        } else {
            lista->Add("Assunto= Você recebeu uma NFC-e!");
            lista->Add("Texto=Segue em anexo o XML e o PDF da NFC-e");
        }
        lista->Add("AnexaPDF=1");
    }
    lista->Add("SALVAR");
    if (contexto.versaoXml == "3.10") {
        QueryPtr extra = AbreNoPdv(pdv, U_eDocTX2NFCe_sql::Q_TagsNFCeExtra, v);
        if (!extra->IsEmpty()) escreverCamposTX2(*lista, *extra);
    }
    // Assigned last, so if a query fails or a payment is refused the coupon keeps whatever list it
    // had before the call.
    cupom.NFCe = lista;
}

}  // namespace edoc::tx2
