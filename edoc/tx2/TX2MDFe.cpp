/*
 * Writes one cargo manifest as text: it reads the key, works out the hash and the technical-note
 * switches, then appends the lot header and a long run of blocks to one list and stores the
 * result. Nearly all blocks go through BlocosMDFe, which turns each row of a statement into an
 * opening line, its fields and a closing line, and can call back to nest further blocks inside a
 * row. The order of the calls in gerarTX2MDFe is the order of the text. The lot number is drawn
 * separately and passed in, so the caller must obtain it first.
 */
#include "edoc/tx2/TX2MDFe.h"
#include "edoc/tx2/Comum.h"

#include <memory>
#include <vector>

#include "edoc/tx2/TX2.h"
#include "edoc/tx2/U_eDocTX2MDFe.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace edoc::tx2 {

namespace {

using QueryPtr = std::unique_ptr<db::Query>;

// A name and its value for binding. The name is a bare pointer, which suits the string literals
// used here; a pointer to a temporary string would dangle.
struct Parametro {
    const char* nome;
    std::string valor;
};

// Parameters the statement does not declare are skipped, which lets one shared list serve
// statements that use different subsets of it. A misspelt name is therefore ignored silently and
// leaves the real parameter unset.
QueryPtr AbreMDFe(const std::vector<std::string>& sql, const std::vector<Parametro>& parametros) {
    QueryPtr q = NovaQuery(sql);
    for (const Parametro& p : parametros)
        if (db::Param* param = q->Params().FindParam(p.nome)) param->SetAsString(p.valor);
    q->Open();
    return q;
}

// One block per row of the statement; `aninhados` writes what goes inside a row's block.
template <typename Aninhados>
void BlocosMDFe(core::StringList& lista, const std::vector<std::string>& sql, const std::vector<Parametro>& parametros,
                const std::string& abre, const std::string& fecha, Aninhados aninhados) {
    QueryPtr q = AbreMDFe(sql, parametros);
    for (q->First(); !q->Eof(); q->Next()) {
        lista.Add(abre);
        escreverCamposTX2(lista, *q);
        // The callback runs between the row's own fields and its closing line, while the query
        // still stands on that row, so it can read the row's columns to filter the inner
        // statements.
        aninhados(*q);
        lista.Add(fecha);
    }
}

// Covers statements without inner blocks by passing a callback that does nothing, so both forms
// share the same loop.
void BlocosMDFe(core::StringList& lista, const std::vector<std::string>& sql, const std::vector<Parametro>& parametros,
                const std::string& abre, const std::string& fecha) {
    BlocosMDFe(lista, sql, parametros, abre, fecha, [](const db::DataSet&) {});
}

}  // namespace

// Every call takes a new value from the sequence, so manifests meant to share a lot must be given
// the same returned number.
std::int64_t gerarNumeroLoteMDFe() { return ProximaSequencia("KORVA_FIS.SQ_MDFE_NUMERO_LOTE"); }

void gerarTX2MDFe(TMDFe& mdfe, std::int64_t numeroLote, const ContextoTX2MDFe& contexto) {
    mdfe.MDFe = std::make_shared<core::StringList>();
    core::StringList& lista = *mdfe.MDFe;
    const std::string id = std::to_string(mdfe.id_mdfe);

    // The hash is made as the NF-e's: from the manifest's own key, read first.
    QueryPtr chave = AbreMDFe(U_eDocTX2MDFe_sql::Q_ChaveMDFe, {{"ID_MDFE", id}});
    const std::string propriaChave = chave->IsEmpty() ? std::string() : core::Trim(Texto(*chave, "CHAVE_ACESSO"));
    // The key is checked before the hash is made, since the hash depends on it. The record already
    // holds its new, empty list at this point, so after a refusal any earlier lines are gone from
    // it.
    if (propriaChave.empty()) throw core::Exception(kChaveInvalida);
    const std::string enviaHash = Texto(*chave, "ENVIA_HASH_RESP_TECNICO");
    chave->Close();
    // The hash is made only when the setting is exactly "1"; any other value, blank included,
    // sends empty text to the header query.
    const std::string hash = enviaHash == "1" ? hashCSRT(contexto.codigoCSRT, enviaHash, propriaChave) : std::string();

    // Turns the caller's answer into the "1" or "0" the statements expect. Without a callback the
    // answer is "0" for all three notes.
    auto nota = [&](const char* codigo, double versao) {
        return std::string(contexto.notaTecnicaVigente && contexto.notaTecnicaVigente(codigo, versao, mdfe.id_mdfe)
                               ? "1"
                               : "0");
    };
    const std::vector<Parametro> parametros = {{"ID_MDFE", id},
                                               {"NT_2021_001", nota("2021.001", 1.01)},
                                               {"NT_2021_002", nota("2021.002", 1.02)},
                                               {"NT_2022_001", nota("2022.001", 1.00)}};

    QueryPtr cabecalho = AbreMDFe(U_eDocTX2MDFe_sql::Q_TagsMDFe, {{"ID_MDFE", id}, {"HASHCSRT", hash}});
    const std::string idCampo = cabecalho->IsEmpty() ? std::string() : Texto(*cabecalho, "ID_3");
    // ID_3 starts with the four letters "MDFe", one more than the CT-e's prefix, so the 44 digits
    // of the key begin at position 4. This header text, not the key read earlier, is what ends up
    // in the record, and a blank result is refused before any line is added.
    mdfe.chave_acesso = idCampo.size() > 4 ? idCampo.substr(4, 44) : std::string();
    if (core::Trim(mdfe.chave_acesso).empty()) throw core::Exception(kChaveInvalida);

    lista.Add("incluirenviMDFe");
    lista.Add("idLote=" + std::to_string(numeroLote));
    lista.Add("versao=3.00");
    // Lot lines and document fields share a single enviMDFe block, so the header fields have to be
    // written before its closing line.
    escreverCamposTX2(lista, *cabecalho);
    lista.Add("salvarenviMDFe");
    cabecalho->Close();

    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeCarregamento, parametros, "incluirinfMunCarrega",
               "salvarinfMunCarrega");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFePercurso, parametros, "incluirinfPercurso", "salvarinfPercurso");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeDescarga, parametros, "incluirinfMunDescarga",
               "salvarinfMunDescarga", [&](const db::DataSet& municipio) {
                   // The shared list is copied for each town before CODIGO is added, so one town's
                   // code never reaches the next or the blocks that follow. A town with two NF-e
                   // gives its opening line and fields, two complete infNFe blocks, and only then
                   // salvarinfMunDescarga.
                   std::vector<Parametro> doMunicipio = parametros;
                   doMunicipio.push_back({"CODIGO", Texto(municipio, "CODIGO")});
                   BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeCTe, doMunicipio, "incluirinfCTe", "salvarinfCTe");
                   BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeCT, doMunicipio, "incluirinfCT", "salvarinfCT");
                   BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeNFe, doMunicipio, "incluirinfNFe", "salvarinfNFe");
                   BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeNF, doMunicipio, "incluirinfNF", "salvarinfNF");
               });
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeLacre, parametros, "incluirlacres", "salvarlacres");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeRodo, parametros, "incluirRodo", "salvarRodo");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeCIOT, parametros, "INCLUIRINFCIOT", "SALVARINFCIOT");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeCondutor, parametros, "incluircondutor", "salvarcondutor");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeReboque, parametros, "incluirveicReboque", "salvarveicReboque");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeValePedagio, parametros, "incluirdisp", "salvardisp");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeContratante, parametros, "INCLUIRINFCONTRATANTE",
               "SALVARINFCONTRATANTE");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeSeguro, parametros, "incluirseg", "salvarseg",
               [&](const db::DataSet& seguro) {
                   // Endorsements are looked up by the id of the insurance row alone, so each one
                   // lands inside the insurance it belongs to and the manifest's own parameters
                   // are not needed.
                   BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeAverbacao,
                              {{"ID_MDFE_SEGURO", Texto(seguro, "ID_MDFE_SEGURO")}}, "INCLUIRNAVER", "SALVARNAVER");
               });
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFePagamento, parametros, "incluirinfPag", "salvarinfPag");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFeComponente, parametros, "incluirComp", "salvarComp");
    BlocosMDFe(lista, U_eDocTX2MDFe_sql::Q_TagsMDFePrazo, parametros, "incluirinfPrazo", "salvarinfPrazo");
    // Runs after the last block so that the stored copy equals the list the caller receives.
    gravarTX2MDFe(mdfe);
}

// A failed save ends here as long as it is a standard exception, so the caller cannot tell from
// the return whether the text was stored. A record without a list stores empty text.
void gravarTX2MDFe(const TMDFe& mdfe) {
    try {
        auto q = NovaQuery(U_eDocTX2MDFe_sql::GravarTX2MDFe);
        q->ParamByName("TX2")->SetAsString(mdfe.MDFe ? mdfe.MDFe->Text() : std::string());
        q->ParamByName("ID_MDFE")->SetAsInteger(mdfe.id_mdfe);
        q->ExecSQL();
    } catch (const std::exception&) {
        // The lines stay in the record and still go; the stored copy is for whoever looks later.
    }
}

}  // namespace edoc::tx2
