/*
 * Builds the text of one CT-e by running a fixed series of queries keyed on the CT-e id and
 * turning their rows into incluir/salvar blocks in a single string list, which is then saved to
 * the database. gerarTX2CTe drives the sequence, and the helpers append to the list it hands them,
 * so the order of its calls is the order of the blocks in the text. The hash is a parameter of the
 * header query and has to be ready before that query opens. The lot lines come from a separate
 * call on a list of the caller's choosing.
 */
#include "edoc/tx2/TX2CTe.h"
#include "edoc/tx2/Comum.h"

#include <memory>

#include "edoc/tx2/TX2.h"
#include "edoc/tx2/U_eDocTX2CTe.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalDigitos.h"
#include "shell/GlobalSessao.h"

namespace edoc::tx2 {

namespace {

using QueryPtr = std::unique_ptr<db::Query>;

// Looks each parameter up by name before binding it, so a statement that does not declare one
// still runs. Values go in as text, numeric ids included, and outro stays null for statements that
// take a single parameter. The query is returned already open and belongs to the caller.
QueryPtr AbreCTe(const std::vector<std::string>& sql, const char* parametro, const std::string& valor,
                 const char* outro = nullptr, const std::string& outroValor = {}) {
    QueryPtr q = NovaQuery(sql);
    if (db::Param* p = q->Params().FindParam(parametro)) p->SetAsString(valor);
    if (outro)
        if (db::Param* p = q->Params().FindParam(outro)) p->SetAsString(outroValor);
    q->Open();
    return q;
}

// One block per row of the statement.
void Blocos(core::StringList& lista, const std::vector<std::string>& sql, const std::string& id, const char* bloco) {
    QueryPtr q = AbreCTe(sql, "ID_CTE", id);
    for (q->First(); !q->Eof(); q->Next()) {
        lista.Add(std::string("incluir") + bloco);
        escreverCamposTX2(lista, *q);
        lista.Add(std::string("salvar") + bloco);
    }
}

// Vehicles and drivers: the block of the older layout, or an observation (xCampo_89 set).
void BlocosOuObservacao(core::StringList& lista, const std::vector<std::string>& sql, const std::string& id,
                        const char* bloco) {
    QueryPtr q = AbreCTe(sql, "ID_CTE", id);
    for (q->First(); !q->Eof(); q->Next()) {
        // The name is chosen row by row and used for both keyword lines, so opening and closing
        // match even when one result mixes the two kinds. With bloco "veic", a row whose XCAMPO_89
        // is blank gives incluirveic and salvarveic, and a filled one gives incluirObsCont and
        // salvarObsCont.
        const std::string nome = Texto(*q, "XCAMPO_89").empty() ? bloco : "ObsCont";
        lista.Add("incluir" + nome);
        escreverCamposTX2(lista, *q);
        lista.Add("salvar" + nome);
    }
}

// Writes one issuer block from the first row of the query and nests the blocks of the earlier
// documents in it, which is why they are added before the closing line. Without an issuer row
// nothing is written, and the document query is not run.
void DocumentosAnteriores(core::StringList& lista, const std::string& id) {
    QueryPtr emissor = AbreCTe(U_eDocTX2CTe_sql::Q_TagsCTeEmiDocAnt, "ID_CTE", id);
    if (emissor->IsEmpty()) return;
    lista.Add("incluiremiDocAnt");
    emissor->First();
    escreverCamposTX2(lista, *emissor);
    Blocos(lista, U_eDocTX2CTe_sql::Q_TagsCTeDocAnt, id, "idDocAntEle");
    lista.Add("salvaremiDocAnt");
}

// Each complement block is closed before its components are written, so the compComp blocks follow
// their own infCTeComp block and come ahead of the next complement.
void Complementos(core::StringList& lista, const std::string& id) {
    QueryPtr q = AbreCTe(U_eDocTX2CTe_sql::Q_TagsCTeComplemento, "ID_CTE", id);
    for (q->First(); !q->Eof(); q->Next()) {
        lista.Add("incluirinfCTeComp");
        escreverCamposTX2(lista, *q);
        lista.Add("salvarinfCTeComp");
        const std::string complemento = Texto(*q, "ID_CTE_COMPLEMENTO");
        // A blank, non-numeric, zero or negative id means there is no complemented CT-e to look
        // up, so the second query is skipped and the loop moves to the next row.
        if (core::StrToIntDef(complemento, 0) <= 0) continue;
        QueryPtr c = AbreCTe(U_eDocTX2CTe_sql::Q_TagsCTeComplementoComp, "ID_CTE_COMPLEMENTO", complemento);
        for (c->First(); !c->Eof(); c->Next()) {
            lista.Add("incluircompComp");
            escreverCamposTX2(lista, *c);
            lista.Add("salvarcompComp");
        }
    }
}

// The billing e-mails of the party that pays the freight; a party without one is told
// in the log and the line still goes, empty.
void EmailsTomador(core::StringList& lista, const std::string& id, const ContextoTX2CTe& contexto) {
    QueryPtr q = AbreCTe(U_eDocTX2CTe_sql::Q_EmailTomadorCTe, "ID_CTE", id);
    std::string emails;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string email = core::Trim(Texto(*q, "EMAIL"));
        if (!email.empty()) {
            // The comma goes in only once an address has been collected, so a blank row leaves no
            // stray separator: rows A, blank, B give "A,B".
            if (!emails.empty()) emails += ",";
            emails += email;
        } else if (contexto.logVermelho) {
            contexto.logVermelho("Email não enviado ao " + Texto(*q, "ENTIDADE"));
            contexto.logVermelho("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"");
            contexto.logVermelho(Texto(*q, "ENTIDADE") + ": " + Texto(*q, "ID_ENTIDADE") + " - " + Texto(*q, "NOME"));
        }
    }
    lista.Add("emaildestinatario=" + emails);
}

}  // namespace

std::int64_t incluirLoteCTe(core::StringList& lista, const std::string& versaoCteModal) {
    // The number is drawn before the version is looked at, so a "4.00" company uses up a sequence
    // value too and gets it back without any line in the list.
    const auto numero = static_cast<std::int64_t>(ProximaSequencia("KORVA_FIS.SQ_CTE_NUMERO_LOTE"));
    if (core::Trim(versaoCteModal) == "4.00") return numero;
    lista.Add("incluirenviCTe");
    lista.Add("idLote=" + std::to_string(numero));
    lista.Add("versao=" + versaoCteModal);
    lista.Add("salvarenviCTe");
    return numero;
}

std::string hashCSRTCTe(const std::optional<std::string>& codigoCSRT, const std::string& chave) {
    // An empty code counts as no code at all and falls through to the other encoding, so a setting
    // that exists but is blank does not produce a hash made from the key alone.
    if (codigoCSRT && !codigoCSRT->empty()) return hashCSRT(codigoCSRT, "1", chave);
    return Codifica64(SHA1Hexa(SHA1Texto("1" + chave)));
}

void gerarTX2CTe(TCTe& cte, const ContextoTX2CTe& contexto) {
    // A new list is put in the record before any check, so a refused CT-e leaves the caller with
    // an empty list and not the lines of an earlier run.
    cte.CTe = std::make_shared<core::StringList>();
    core::StringList& lista = *cte.CTe;
    const std::string id = std::to_string(cte.id_cte);

    QueryPtr parametros = AbreCTe(U_eDocTX2CTe_sql::EnviaHashCSRT, "ID_CTE", id);
    const bool hash = !parametros->IsEmpty() && Texto(*parametros, "ENVIA_HASH") == "1";
    // The hash uses the key the record holds on entry, because the key is read from the header
    // only further down; the caller must therefore have filled chave_acesso beforehand. When
    // ENVIA_HASH is not "1" the parameter is sent as empty text.
    const std::string hashCSRT = hash ? hashCSRTCTe(contexto.codigoCSRT, cte.chave_acesso) : std::string();

    QueryPtr cabecalho = AbreCTe(U_eDocTX2CTe_sql::Q_TagsCTe, "ID_CTE", id, "HASHCSRT", hashCSRT);
    const std::string idCampo = cabecalho->IsEmpty() ? std::string() : Texto(*cabecalho, "ID_3");
    // ID_3 carries the three letters "CTe" ahead of the 44 digits of the key, so the copy starts
    // at position 3. A missing row, or a text of three characters or fewer, gives an empty key and
    // the exception below, before any line is written or stored.
    cte.chave_acesso = idCampo.size() > 3 ? idCampo.substr(3, 44) : std::string();
    if (core::Trim(cte.chave_acesso).empty()) throw core::Exception(kChaveInvalida);

    lista.Add("incluirCTe");
    escreverCamposTX2(lista, *cabecalho);
    lista.Add("salvarCTe");
    cabecalho->Close();

    {
        QueryPtr q = AbreCTe(U_eDocTX2CTe_sql::Q_TagsCTeNF, "ID_CTE", id);
        for (q->First(); !q->Eof(); q->Next()) {
            // The block depends on the row: with MOD_605 blank the document is written as InfNFe,
            // otherwise as InfNF, and both kinds can appear in the same CT-e.
            const char* bloco = Texto(*q, "MOD_605").empty() ? "InfNFe" : "InfNF";
            lista.Add(std::string("incluir") + bloco);
            escreverCamposTX2(lista, *q);
            lista.Add(std::string("salvar") + bloco);
        }
    }
    Blocos(lista, U_eDocTX2CTe_sql::Q_TagsCTeOutros, id, "InfOutros");
    Blocos(lista, U_eDocTX2CTe_sql::Q_TagsCTeComp, id, "Comp");
    Blocos(lista, U_eDocTX2CTe_sql::Q_TagsCTeCarga, id, "infQ");
    Blocos(lista, U_eDocTX2CTe_sql::Q_TagsCTeSeguro, id, "seg");
    DocumentosAnteriores(lista, id);
    Blocos(lista, U_eDocTX2CTe_sql::Q_TagsCTeMultimodal, id, "infCTeMultimodal");
    Complementos(lista, id);
    Blocos(lista, U_eDocTX2CTe_sql::Q_TagsCTeValePedagio, id, "valePed");
    BlocosOuObservacao(lista, U_eDocTX2CTe_sql::Q_TagsCTeVeiculo, id, "veic");
    BlocosOuObservacao(lista, U_eDocTX2CTe_sql::Q_TagsCTeMotorista, id, "moto");
    EmailsTomador(lista, id, contexto);
    // Saving comes last because it stores the list as it stands at that moment; a block added
    // after this call would be missing from the stored copy.
    gravarTX2CTe(cte);
}

// Preparing, binding and running the statement all sit inside the try, so a standard exception
// from any of them ends here and the list in the record stays usable. A record without a list
// stores empty text.
void gravarTX2CTe(const TCTe& cte) {
    try {
        auto q = NovaQuery(U_eDocTX2CTe_sql::GravarTX2CTe);
        q->ParamByName("TX2")->SetAsString(cte.CTe ? cte.CTe->Text() : std::string());
        q->ParamByName("ID_CTE")->SetAsInteger(cte.id_cte);
        q->ExecSQL();
    } catch (const std::exception&) {
        // The text is kept for whoever looks at the CT-e later; the send goes on without it.
    }
}

}  // namespace edoc::tx2
