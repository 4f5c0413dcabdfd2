/*
 * Sends CT-e to the cargo insurer's SOAP service, for endorsement or for cancelling one, and
 * stores the outcome. averbarCTes takes the ids one at a time: averbarCTe loads account and XML
 * through lerDadosAverbacao, makes the call and has lerRetornoAverbacao turn the reply into a
 * TXMLAverbacao, which gravarAverbacaoCTe then writes to the database. The reply is taken apart by
 * text search, not by an XML parser, so tag spelling and nesting matter. How a failure is raised
 * decides how far it reaches: an unreadable reply costs one CT-e, while a net::EHttp or a failed
 * write ends the run.
 */
#include "edoc/cte/Averbacao.h"

#include <memory>

#include "edoc/cte/U_eDocCTe.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "shell/GlobalSessao.h"

namespace edoc::cte {

namespace {

// A column that is absent and one that is NULL both come back as an empty string, so callers
// cannot tell the two apart.
std::string Campo(const db::DataSet& q, const char* nome) {
    const db::Field* f = q.FieldByName(nome);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Changes only the bytes a to z and never the length, so a position found in the result is valid
// in the original too. Filho depends on that; a conversion that resized accented letters would
// shift its cuts.
std::string Maiusculo(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// The part of `texto` inside <tag>...</tag> (tags compared in upper case), from `de`.
std::string Filho(const std::string& texto, const std::string& tag) {
    // The search runs on the upper-case copy and the cut on the original, so the value keeps its
    // own case. `tag` must be passed in upper case.
    const std::string u = Maiusculo(texto);
    // The ">" is part of the search, so PROTOCOLO does not match <PROTOCOLONUMERO>. An opening tag
    // with attributes is not matched either.
    const auto i = u.find("<" + tag + ">");
    if (i == std::string::npos) return {};
    // The 2 stands for "<" and ">". For NUMDOC in "<NumDoc>12</NumDoc>", i is 0, inicio is 0 + 6 +
    // 2 = 8 and fim is 10, which gives "12".
    const auto inicio = i + tag.size() + 2;
    const auto fim = u.find("</" + tag + ">", inicio);
    return fim == std::string::npos ? std::string() : texto.substr(inicio, fim - inicio);
}

// The document element is closed: an answer cut short is not read as one.
bool DocumentoCompleto(const std::string& xml) {
    // Steps over "<?" and "<!" to reach the first real element, whose name ends at a blank, "/" or
    // ">". For "<?xml version="1.0"?><Ret a="1">" the name is "Ret" and "</Ret>" must follow. The
    // comparison is case-sensitive, and a self-closed root such as "<Ret/>" counts as incomplete.
    std::size_t i = 0;
    while ((i = xml.find('<', i)) != std::string::npos && (xml.compare(i, 2, "<?") == 0 || xml.compare(i, 2, "<!") == 0))
        ++i;
    if (i == std::string::npos) return false;
    const auto fim = xml.find_first_of(" />", i + 1);
    if (fim == std::string::npos) return false;
    const std::string nome = xml.substr(i + 1, fim - i - 1);
    return xml.find("</" + nome + ">") != std::string::npos;
}

void Executa(const std::vector<std::string>& sql, const std::vector<std::pair<const char*, std::string>>& valores) {
    auto q = NovaQuery(sql);
    // A value whose name the statement does not have is skipped without an error, so a misspelt
    // name shows up only as a parameter left unset.
    for (const auto& [nome, valor] : valores)
        if (db::Param* p = q->Params().FindParam(nome)) p->SetAsString(valor);
    q->ExecSQL();
}

}  // namespace

net::ServicoSoap servicoAverbacao(const std::string& endereco) {
    net::ServicoSoap s;
    // No address is guessed: an endorsement sent to the wrong insurer is worse than none.
    if (core::Trim(endereco).empty()) throw core::Exception(kSemEnderecoAverbacao);
    s.endereco = core::Trim(endereco);
    s.espacoNomes = "urn:ATMWebSvr";
    s.codificacao = "ISO-8859-1";
    s.acao = "urn:ATMWebSvr#%operationName%";
    return s;
}

TEnvioAverbacao lerDadosAverbacao(std::int64_t id_cte) {
    auto q = NovaQuery(U_eDocCTe_sql::Q_DadosAverbacao);
    q->ParamByName("ID_CTE")->SetAsInteger(id_cte);
    q->Open();
    TEnvioAverbacao e;
    // Returning the untouched struct leaves retorno at -1, which averbarCTe reads as "no insurer";
    // a row found sets it to 1 or 0.
    if (q->IsEmpty()) return e;
    e.utilizaWebService = Campo(*q, "UTILIZA_WEB_SERVICE") == "1";
    e.usuario = Campo(*q, "USUARIO_WEB_SERVICE");
    e.senha = Campo(*q, "SENHA_WEB_SERVICE");
    e.codAtm = Campo(*q, "CODIGO_ATM");
    e.xmlCte = Campo(*q, "ARQUIVO_CTE");
    e.xmlCteCancel = Campo(*q, "XML_CANCELAMENTO");
    e.retorno = e.utilizaWebService ? 1 : 0;
    return e;
}

TXMLAverbacao lerRetornoAverbacao(const std::string& resposta) {
    TXMLAverbacao r;
    const std::string u = Maiusculo(resposta);
    // AVERBADO is tested before TESTE, and a reply with neither tag counts as an error, so an
    // unknown answer is never taken as an endorsement.
    r.tipoRetorno = u.find("<AVERBADO>") != std::string::npos ? TTipoRetorno::trAverbado
                    : u.find("<TESTE>") != std::string::npos  ? TTipoRetorno::trTeste
                                                              : TTipoRetorno::trErroAverbacao;
    r.XML = resposta;
    if (!DocumentoCompleto(resposta))
        throw core::Exception("Atenção! O retorno da Averbação do Seguro veio incompleto:\r" + resposta);
    const char* grupo = r.tipoRetorno == TTipoRetorno::trAverbado ? "AVERBADO"
                        : r.tipoRetorno == TTipoRetorno::trTeste  ? "TESTE"
                                                                  : "ERRO";
    const std::string g = Filho(resposta, grupo);
    r.NumDoc = Filho(g, "NUMDOC");
    r.SerieDoc = Filho(g, "SERIEDOC");
    r.FilialDoc = Filho(g, "FILIALDOC");
    r.CNPJEmissor = Filho(g, "CNPJEMISSOR");
    // The same protocol block sits in two places: directly in the group on success, and inside
    // ERRODETALHE for code 001. The caller passes the text to look in.
    auto protocolo = [&r](const std::string& de) {
        const std::string p = Filho(de, "PROTOCOLO");
        r.DataAverbacao = Filho(p, "DATA");
        r.HoraAverbacao = Filho(p, "HORA");
        r.ProtocoloAverbacao = Filho(p, "PROTOCOLONUMERO");
    };
    if (r.tipoRetorno != TTipoRetorno::trErroAverbacao) {
        protocolo(g);
        return r;
    }
    // When ERRODETALHE is absent, the error fields all stay empty and the type remains
    // trErroAverbacao.
    const std::string d = Filho(g, "ERRODETALHE");
    r.CodigoErro = Filho(d, "CODIGO");
    r.ValorEnviado = Filho(d, "VALORENVIADO");
    r.ValorEsperado = Filho(d, "VALORESPERADO");
    r.Limite = Filho(d, "LIMITE");
    r.DescCompletaErro = Filho(d, "DESCCOMPLETA");
    // "Already endorsed" carries the first endorsement's protocol: it stands.
    if (r.CodigoErro == "001") {
        // Changing the type along with the protocol makes gravarAverbacaoCTe take its accepted
        // branch instead of marking the CT-e pending.
        protocolo(d);
        r.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return r;
}

void gravarAverbacaoCTe(const TXMLAverbacao& r, bool cancelamento, std::int64_t id_cte) {
    const bool aceito = r.tipoRetorno == TTipoRetorno::trAverbado || r.tipoRetorno == TTipoRetorno::trTeste;
    const std::string id = std::to_string(id_cte);
    // A refusal runs the pending statement alone and passes it nothing but the id; the error code
    // and text reach the log, not this table.
    if (!aceito) {
        Executa(U_eDocCTe_sql::AverbacaoPendente, {{"ID_CTE", id}});
        return;
    }
    // The insurer's date and time are joined as received. Without a date the server's clock is
    // used, in a format where "nn" means minutes.
    const std::string data = !core::Trim(r.DataAverbacao).empty()
                                 ? r.DataAverbacao + " " + r.HoraAverbacao
                                 : core::FormatDateTime("dd/mm/yyyy hh:nn:ss", DataHoraServidor());
    const std::string& numero = r.ProtocoloAverbacao;
    if (!cancelamento) {
        Executa(U_eDocCTe_sql::AverbacaoAutorizada, {{"XML", r.XML}, {"NUMERO", numero}, {"DATA", data}, {"ID_CTE", id}});
        Executa(U_eDocCTe_sql::AverbacaoViagem, {{"NUMERO", numero}, {"ID_CTE", id}});
        auto q = NovaQuery(U_eDocCTe_sql::Q_MDFeSeguroSemAverbacao);
        q->ParamByName("ID_CTE")->SetAsString(id);
        q->ParamByName("NUMERO")->SetAsString(numero);
        q->Open();
        // No row means there is no manifest entry to add, and only the first row is used when
        // there are more.
        if (!q->IsEmpty())
            Executa(U_eDocCTe_sql::InsereMDFeAverbacao, {{"ID_MDFE_SEGURO", Campo(*q, "ID_MDFE_SEGURO")}, {"NUMERO", numero}});
        return;
    }
    Executa(U_eDocCTe_sql::AverbacaoCancelada, {{"XML", r.XML}, {"NUMERO", numero}, {"DATA", data}, {"ID_CTE", id}});
    // Looks up the manifest's endorsement row by CT-e and protocol number, so one stored under
    // another number is left in place.
    auto q = NovaQuery(U_eDocCTe_sql::Q_MDFeAverbacaoDoNumero);
    q->ParamByName("ID_CTE")->SetAsString(id);
    q->ParamByName("NUMERO")->SetAsString(numero);
    q->Open();
    if (!q->IsEmpty()) Executa(U_eDocCTe_sql::ExcluiMDFeAverbacao, {{"ID", Campo(*q, "ID_MDFE_SEGURO_AVERBACAO")}});
}

std::vector<std::int64_t> selecionarCTeAverbacaoPendente() {
    auto q = NovaQuery(U_eDocCTe_sql::Q_CTeAverbacaoPendente);
    q->Open();
    std::vector<std::int64_t> v;
    for (q->First(); !q->Eof(); q->Next()) v.push_back(q->FieldByName("ID_CTE")->AsInteger());
    return v;
}

TAverbacaoSeguro::TAverbacaoSeguro(net::ServicoSoap servico, net::OpcoesHttp opcoes)
    : cliente_(std::move(servico), std::move(opcoes)) {}

void TAverbacaoSeguro::Log(const std::string& texto, ui::TColor cor) const {
    // The callback is optional; calling an empty std::function would throw.
    if (log) log(texto, cor);
}

TXMLAverbacao TAverbacaoSeguro::averbarCTe(bool cancelamento, std::int64_t id_cte) {
    const TEnvioAverbacao dados = lerDadosAverbacao(id_cte);
    // No call is made here. The result carries only its type, with all texts empty, and
    // averbarCTes neither stores nor logs it.
    if (!dados.utilizaWebService) {
        TXMLAverbacao r;
        r.tipoRetorno = dados.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
        return r;
    }
    // Endorsement and cancellation use the same operation; only the XML sent tells the insurer
    // which one is meant.
    const std::string resposta = cliente_.Chamar("averbaCTe20", {{"usuario", dados.usuario},
                                                                 {"senha", dados.senha},
                                                                 {"codatm", dados.codAtm},
                                                                 {"xmlCTe", cancelamento ? dados.xmlCteCancel : dados.xmlCte}});
    return lerRetornoAverbacao(resposta);
}

void TAverbacaoSeguro::averbarCTes(const std::vector<std::int64_t>& ctes) {
    for (std::int64_t id : ctes) {
        auto q = NovaQuery(U_eDocCTe_sql::Q_CTeAverbar);
        q->ParamByName("ID_CTE")->SetAsInteger(id);
        q->Open();
        const bool cancelamento = Campo(*q, "SITUACAO") == "C";
        const std::string numero = Campo(*q, "NUMERO_DOCUMENTO");
        const std::string rotulo = cancelamento ? "Cancelamento Averbação" : "Averbado";
        TXMLAverbacao r;
        // Handlers are tried in order, so the one for net::EHttp stands ahead of the general one.
        // Only the call and the reading are inside the try: a database error while storing is not
        // skipped but leaves the loop.
        try {
            r = averbarCTe(cancelamento, id);
        } catch (const net::EHttp&) {
            // No answer at all: the insurer is out of reach for every CT-e, the run stops.
            throw;
        } catch (const std::exception& e) {
            // An answer that cannot be read is this CT-e's: nothing of it is stored, the
            // clerk is told which, and the rest of the selection goes on.
            const auto* nossa = dynamic_cast<const core::Exception*>(&e);
            Log("", ui::clRed);
            // Only a core::Exception has its text logged; any other exception gets the fixed
            // sentence without its details.
            Log("Averbação Seguro. CTe " + numero + ". Erro: o retorno da seguradora não pôde ser lido" +
                    (nossa ? std::string(": ") + e.what() : std::string(".")),
                ui::clRed);
            continue;
        }
        switch (r.tipoRetorno) {
            case TTipoRetorno::trAverbado:
                Log("", ui::clGreen);
                // Stored before the success line is logged, so a failed write never leaves a
                // message claiming success.
                gravarAverbacaoCTe(r, cancelamento, id);
                Log("Averbação Seguro. CTe " + r.NumDoc + " " + rotulo +
                        " com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
                    ui::clGreen);
                break;
            case TTipoRetorno::trErroAverbacao:
                Log("", ui::clRed);
                gravarAverbacaoCTe(r, cancelamento, id);
                // Uses the number from the database, since an error reply may carry no NUMDOC.
                Log("Averbação Seguro. CTe " + numero + ". Erro: " + r.CodigoErro + " | " + r.DescCompletaErro, ui::clRed);
                break;
            case TTipoRetorno::trTeste:
                Log("", ui::clGreen);
                gravarAverbacaoCTe(r, cancelamento, id);
                Log("Averbação Seguro. CTe " + r.NumDoc + " Averbado com Sucesso! Protocolo Averbação: " +
                        r.ProtocoloAverbacao,
                    ui::clGreen);
                break;
            case TTipoRetorno::trNaoUtilizaWebService:
            case TTipoRetorno::trNaoPossuiSeguradora:
                break;
        }
    }
}

void TAverbacaoSeguro::processarAverbacaoSeguro(const std::vector<std::int64_t>& selecao) {
    averbarCTes(selecao);
    // The pending list is read only after the selection has been processed, so it reflects what
    // the first pass wrote.
    averbarCTes(selecionarCTeAverbacaoPendente());
}

}  // namespace edoc::cte
