/*
 * Builds a lot of service invoices as one tx2 text, posts it to the document manager through
 * manager_, and moves the local notes to the state the server reports. Sending goes from
 * enviarLoteNFSe to trataLinha for the reply lines, while resolverNFSe starts from a consult. Both
 * then pass the consulted line through validaException, lerRetornoNFSe and atualizarSituacaoNFSe,
 * in that order, and the last one calls the nfe functions that change the note. The note's id_nota
 * is the server's integration id, which ties a reply to its note. Cancellation runs apart, in a
 * transaction of its own.
 */
#include "edoc/nfse/EnvioNFSe.h"

#include "edoc/nfse/EdocNFSe.sql.h"

#include <map>
#include <memory>

#include "edoc/nfe/EnvioNFe.h"
#include "edoc/nfe/U_eDocNFe.sql.h"
#include "edoc/tx2/TX2NFSe.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace edoc::nfse {

namespace {

// Both texts are upper-cased before the search, so "Nenhum" in a reply matches "NENHUM". An empty
// parte matches any text.
bool ContemSemCaixa(const std::string& texto, const std::string& parte) {
    return core::UpperCase(texto).find(core::UpperCase(parte)) != std::string::npos;
}

// Every CR is dropped and LF ends a line, so CRLF and LF replies split alike. Blank lines inside
// the text are kept ("a\n\nb" gives three lines), a last line without LF is kept too, and a final
// LF adds no blank line. An empty text gives an empty vector.
std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> v;
    std::string atual;
    for (char c : texto) {
        if (c == '\r') continue;
        if (c == '\n') {
            v.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty()) v.push_back(atual);
    return v;
}

}  // namespace

// For "rps(501)" and "rps(", a is 0 and b is 7, so 7 - 0 - 4 = 3 characters from position 4 give
// "501". The value ends at the first ")" after the opening text.
std::string entre(const std::string& linha, const std::string& inicio) {
    const auto a = linha.find(inicio);
    if (a == std::string::npos) return {};
    const auto b = linha.find(')', a + inicio.size());
    if (b == std::string::npos) return {};
    return linha.substr(a + inicio.size(), b - a - inicio.size());
}

std::unique_ptr<db::Database> abrirEdocNFSe(const std::string& arquivo) {
    auto banco = std::make_unique<db::Database>();
    banco->SetName("EdocNFSe");
    banco->SetDatabaseName("EdocNFSe");
    banco->Params().Add("DATABASE NAME=" + arquivo);
    banco->Open();
    return banco;
}

std::string aplicarChaveNFSe(db::Database& banco, const std::string& chave, const std::string& numero,
                             const std::string& hoje) {
    // A number made of blanks counts as empty. The test comes before the query is built, so a
    // refusal touches no row.
    if (chave.size() < 8 || core::Trim(numero).empty()) return "Informe a chave!";
    // Values bound, never pasted: the key is whatever the user typed.
    db::Query q(&banco);
    for (const std::string& linha : EdocNFSe_sql::AplicarChave) q.SQL().Add(linha);
    // The key "ABCD-XYZW" applied on 18/12/2026 is stored as "ABCD-XYZW_18/12/2026
    // 00:00:00_1_2705101".
    q.ParamByName("PROTOCOLO")->SetAsString(chave + "_" + hoje + " 00:00:00_1_2705101");
    q.ParamByName("HOJE")->SetAsString(hoje);
    q.ParamByName("NUMERO")->SetAsString(numero);
    q.ExecSQL();
    return "Ok, chave aplicada!";
}

TEnvioNFSe::TEnvioNFSe(TManagerEdoc& manager) : manager_(manager) {}

// The test is needed because calling an empty std::function throws std::bad_function_call, and the
// window may leave log unset.
void TEnvioNFSe::Log(const std::string& texto, ui::TColor cor) const {
    if (log) log(texto, cor);
}

// The plus signs stand for spaces in the URL, so the server reads a filter such as
// "cnpj=12345678000195 and nrps=501 and serie=1". Only the values go through CodificaURL. The
// reply comes back unchecked: both callers run validaException on it.
std::string TEnvioNFSe::consultaPorNumero(const std::string& numero, const std::string& serie) {
    return manager_.Get(std::string("/ManagerAPIWeb/nfse/consulta?Campos=") + kCamposConsulta +
                        "&Visao=TspdNFSe&Filtro=cnpj=" + CodificaURL(manager_.cnpj()) +
                        "+and+nrps=" + CodificaURL(numero) + "+and+serie=" + CodificaURL(serie));
}

// The work has two halves: one text is built and posted for the whole selection, then the reply is
// followed line by line. Only the second half catches errors. A failure while an RPS is written or
// the lot is posted reaches the caller, after setarNFeProcessamento has run for the notes visited
// so far.
void TEnvioNFSe::enviarLoteNFSe(const std::vector<NotaNFSe>& selecao, const std::string& cidade) {
    Log("Montando lote de envio NFSe...");
    std::string texto = "formato=tx2\r\n";
    if (core::UpperCase(core::Trim(cidade)) != tx2::kCidadePedralva) texto += "padrao=TecnoNFSe\r\n";
    texto += "nomecidade=" + cidade + "\r\n";
    for (const NotaNFSe& n : selecao) {
        // The state changes before aoAdicionarNota runs, so a window that rereads the note in the
        // callback finds it in processing.
        nfe::setarNFeProcessamento(n.id_nota);
        if (aoAdicionarNota) aoAdicionarNota(n.id_nota);
        // A fresh rps for each note keeps the fields of one RPS out of the next.
        TNFe rps;
        rps.id_nota = n.id_nota;
        tx2::gerarNFSe(rps, contextoTX2);
        texto += rps.NFe->Text();
        Log("NFSe " + n.numero_documento + " adicionada ao lote.");
    }
    Log("Enviando Lote...aguardando retorno...");
    const std::string resposta =
        manager_.Post("/ManagerAPIWeb/nfse/envia", {"arquivo=" + CodificaURL(texto)});
    // Integration id to document number, for example "11" to "501". numeroDaLinha uses it to turn
    // the id in a reply line into the number the user knows.
    std::map<std::string, std::string> numeros;
    for (const NotaNFSe& n : selecao) numeros[std::to_string(n.id_nota)] = n.numero_documento;
    for (const std::string& linha : Linhas(resposta)) {
        try {
            // The "already exists" line is exempt from the handle test, because trataLinha finds
            // that RPS by number and series and needs no handle.
            if (!ContemSemCaixa(linha, "EspdManNFSeJaExiste")) {
                // In "|11|AUTORIZADA" the delimiter is at 0, the handle is empty and the loop
                // stops. Without a delimiter fim is npos and substr takes the whole line, so only
                // a blank line stops the loop then.
                const auto fim = linha.find(manager_.delimitador());
                // A line with no handle ends the reply: what follows it is not the lot's.
                if (core::Trim(linha.substr(0, fim)).empty()) break;
            }
            trataLinha(linha, numeros);
        } catch (const std::exception& e) {
            Log(e.what(), ui::clRed);
        }
    }
}

std::string TEnvioNFSe::numeroDaLinha(const std::string& linha, const std::string& handle,
                                      const std::map<std::string, std::string>& numeros) {
    // The line names its RPS by integration id after the handle; when it does not, the
    // server's record of the handle tells the number.
    const std::string& d = manager_.delimitador();
    const auto a = linha.find(d);
    if (a != std::string::npos) {
        const auto b = linha.find(d, a + d.size());
        // For "9001|11|AUTORIZADA", a is 4 and b is 7, so the id is the 7 - 4 - 1 = 2 characters
        // from position 5, "11". With no second delimiter, npos as the length takes the rest of
        // the line.
        const std::string id = core::Trim(linha.substr(a + d.size(), b == std::string::npos ? b : b - a - d.size()));
        if (auto it = numeros.find(id); it != numeros.end()) return it->second;
    }
    try {
        const std::string registro = manager_.Get(std::string("/ManagerAPIWeb/nfse/consulta?Campos=") + kCamposConsulta +
                                                  "&visao=TspdNFSe&Filtro=handle=" + CodificaURL(handle));
        if (validaExceptionSemRetornarExcecao(registro) || ContemSemCaixa(registro, "NENHUM")) return {};
        TRetornoManager r;
        edoc::lerRetornoManager(registro, r, 0, d, AbaManager::NFSe, {});
        // chaveAcesso carries the integration id here, so the same map applies. A record whose id
        // is not in this lot gives its own number instead.
        if (auto it = numeros.find(r.chaveAcesso); it != numeros.end()) return it->second;
        return r.numero_documento;
    } catch (const std::exception&) {
        // The number serves only as text for the key dialog, so a failed lookup yields an empty
        // string and the follow-up of the line goes on.
        return {};
    }
}

// linha is taken by value because both branches replace it with the reply of a consult. The lines
// after the branches therefore read a consult record and never the lot's own line.
void TEnvioNFSe::trataLinha(std::string linha, const std::map<std::string, std::string>& numeros) {
    if (ContemSemCaixa(linha, "EspdManNFSeJaExiste")) {
        // The server holds that RPS already: its state is found by number and series.
        linha = consultaPorNumero(entre(linha, "rps("), entre(linha, "série("));
    } else {
        // The handle must be cut out before linha is overwritten below, since both the resolve and
        // the consult need it.
        const std::string handle = linha.substr(0, linha.find(manager_.delimitador()));
        // An error line raises here, before the user is asked for a key and before anything is
        // posted.
        manager_.validaException(linha);
        // The dialog shows this line's RPS, so the key typed goes to the right note.
        if (informarChave) informarChave(numeroDaLinha(linha, handle, numeros));
        // The resolve comes before the consult so that the consult reads the state after it. The
        // town goes out as "PedralvaSP" here, while the discard sends "Pedralva" alone.
        manager_.Post("/ManagerAPIWeb/nfse/resolve",
                      {"NomeCidade=" + CodificaURL(std::string(kCidadeRetorno) + "SP"), "Handle=" + CodificaURL(handle)});
        linha = manager_.Get(std::string("/ManagerAPIWeb/nfse/consulta?Campos=") + kCamposConsulta +
                             "&visao=TspdNFSe&Filtro=handle=" + CodificaURL(handle));
    }
    // This checks the consult's reply; the check in the branch above saw only the line of the lot.
    manager_.validaException(linha);
    const TRetornoManager r = lerRetornoNFSe(linha);
    atualizarSituacaoNFSe(r);
    const nfe::LinhaLog l = nfe::linhaRetornoManager(r, "NFS-e");
    Log(l.texto, l.cor);
}

// Turns a consult line into the common return record, with the note's id in id_documento. An id
// that is not a number becomes 0.
TRetornoManager TEnvioNFSe::lerRetornoNFSe(const std::string& linha) {
    TRetornoManager r;
    edoc::lerRetornoManager(linha, r, 0, manager_.delimitador(), AbaManager::NFSe, {});
    // On the NFS-e the key's place holds the integration id: the note's id.
    if (!r.chaveAcesso.empty()) r.id_documento = core::StrToIntDef(r.chaveAcesso, 0);
    const std::string s = core::UpperCase(r.situacao);
    // Both states become "D", which makes atualizarSituacaoNFSe discard the RPS at the server and
    // put the note back in entry.
    if (s == "REGISTRADA" || s == "PENDENTE") r.situacao = "D";
    if (r.descricaoRetorno.empty()) r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

// Chooses by the one-letter state that lerRetornoNFSe left in r. A letter outside A, G, C, P and D
// leaves the note as it is.
void TEnvioNFSe::atualizarSituacaoNFSe(const TRetornoManager& r) {
    const auto id = r.id_documento;
    if (r.situacao == "A") {
        nfe::setarNFeAutorizada(r);
    } else if (r.situacao == "G") {
        nfe::setarNFeDenegada(id);
    } else if (r.situacao == "C") {
        nfe::TEnvioNFe(manager_).setarSituacaoNFeCancelada(r.chaveAcesso, r.protocoloCancelamento,
                                                           r.dataCancelamento, id);
    } else if (r.situacao == "P") {
        nfe::setarNFeProcessamento(id);
    } else if (r.situacao == "D") {
        // The discard goes first and raises when it fails, so a note returns to entry only after
        // the server has accepted the discard.
        descartarNFSe(id);
        nfe::setarNFeDigitacao(id);
    }
}

// The server answers an unknown note with a text containing "NENHUM" instead of a handle. That
// text must become an exception, or it would be posted as if it were the handle.
std::string TEnvioNFSe::handleNFSe(std::int64_t id_nota) {
    const std::string id = std::to_string(id_nota);
    const std::string resposta = manager_.handleNFSe(manager_.cnpj(), id);
    if (ContemSemCaixa(resposta, "NENHUM"))
        throw core::Exception("NFSe não encontrada no Manager e-Doc! CNPJ " + manager_.cnpj() +
                              "Código Integração: " + id);
    return core::Trim(resposta);
}

// handleNFSe is called inside the try, so a note the server does not know and a refused discard
// both surface with the same opening text, followed by the cause.
void TEnvioNFSe::descartarNFSe(std::int64_t id_nota) {
    try {
        const std::string resposta =
            manager_.Post("/ManagerAPIWeb/nfse/descarta",
                          {"NomeCidade=" + CodificaURL(kCidadeRetorno), "handle=" + CodificaURL(handleNFSe(id_nota))});
        manager_.validaException(resposta);
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao descartar NFse do Manager e-Doc!") + e.what());
    }
}

void TEnvioNFSe::cancelarNFSe(const NotaNFSe& nota, const std::string& cidade) {
    // The state is read from the database, not assumed from the selection. A missing row or any
    // state but "A" raises before anything is changed.
    auto q = NovaQuery(U_eDocNFe_sql::Q_Cancelamento);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(nota.id_nota);
    q->Open();
    if (q->IsEmpty() || core::Trim(q->FieldByName("SITUACAO")->AsString()) != "A")
        throw core::Exception(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!");
    if (std::string situacaoMDFe; nfe::possuiMDFeAtivo(0, nota.id_nota, &situacaoMDFe))
        throw core::Exception(
            "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
            "situação \"" +
            situacaoMDFe + "\"!");
    nfe::setarNFeProcessamento(nota.id_nota);
    if (!::DadosCancelamento().confirmado) return;
    Log("Configurando Cancelamento...");
    const double dataCancelamento = q->FieldByName("DATA_CANCELAMENTO_NFE")->AsFloat();
    const std::string justificativa = q->FieldByName("JUSTIFICATIVA_CANCELAMENTO")->AsString();
    db::Transaction transacao(*q->Database());
    std::string texto;
    try {
        // The local record is written before the request, so a database error raises before the
        // town is asked to cancel.
        nfe::registrarCancelamentoNFe(nota.id_nota, dataCancelamento, justificativa);
        Log("Carregando dados Cancelamento...");
        Log("Recebendo Retorno...");
        const std::string resposta =
            manager_.cancelarNFSe(cidade, nota.serie, nota.numero_documento, std::to_string(nota.id_nota));
        manager_.validaException(resposta);
        // The town's answer is the reply after its first two fields; the server reports no
        // protocol, so the note is cancelled as of the server's clock.
        texto = resposta;
        // With "|" as delimiter, "a|b|c|d" becomes "b|c|d" and then "c|d". A reply with fewer than
        // two delimiters leaves texto empty.
        for (int i = 0; i < 2; ++i) {
            const auto p = texto.find(manager_.delimitador());
            texto = p == std::string::npos ? std::string() : texto.substr(p + manager_.delimitador().size());
        }
        // Reached only when validaException let the reply pass; otherwise the catch below undoes
        // the registration. The cancelled state is set after the commit, outside this try.
        transacao.Commit();
    } catch (const std::exception& e) {
        transacao.Rollback();
        throw core::Exception(
            std::string("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r") + e.what());
    }
    // Left in processing the note would be neither cancelled nor sendable: it takes the
    // cancelled state the server now holds.
    nfe::TEnvioNFe(manager_).setarSituacaoNFeCancelada(
        "", "", core::FormatDateTime("dd/mm/yyyy hh:nn:ss", DataHoraServidor()), nota.id_nota);
    Log("", ui::clGreen);
    Log(texto, ui::clGreen);
    Log("Cancelamento de NFSe feito com sucesso!", ui::clGreen);
}

void TEnvioNFSe::resolverNFSe(const std::vector<NotaNFSe>& selecao) {
    Log("Resolvendo...");
    for (const NotaNFSe& n : selecao) {
        try {
            Log("NFSe " + n.numero_documento);
            Log("Consultando primeira tentativa...");
            std::string linha = manager_.Get(std::string("/ManagerAPIWeb/nfse/consulta?Campos=") + kCamposConsulta +
                                             "&visao=TspdNFSe&Filtro=idintegracao=" + std::to_string(n.id_nota));
            // An error reply must raise here. Read as an ordinary answer without a record, it
            // could decide the note's state.
            manager_.validaException(linha);
            if (ContemSemCaixa(linha, "NENHUM")) {
                Log("  NFSe não localizada...");
                Log("Consultando segunda tentativa......");
                // The second try reaches a record that the search by integration id did not find.
                linha = consultaPorNumero(n.numero_documento, n.serie);
                manager_.validaException(linha);
            }
            if (!ContemSemCaixa(linha, "NENHUM")) {
                Log("Resolvendo NFSe...");
                // Only the first line of the reply is used. An empty reply gives no lines, and
                // front() on an empty vector is undefined, so linha itself is passed then.
                const TRetornoManager r = lerRetornoNFSe(Linhas(linha).empty() ? linha : Linhas(linha).front());
                atualizarSituacaoNFSe(r);
                const nfe::LinhaLog l = nfe::linhaRetornoManager(r, "NFS-e");
                Log(l.texto, l.cor);
            } else {
                // Reached only when both consults answered "NENHUM" without raising, so a
                // connection error never sends a note back to entry.
                nfe::setarNFeDigitacao(n.id_nota);
                Log("  NFSe não localizada, envie-a novamente...");
            }
        } catch (const std::exception& e) {
            Log(e.what(), ui::clRed);
        }
    }
}

}  // namespace edoc::nfse
