#include "edoc/mdfe/EnvioMDFe.h"

#include <algorithm>
#include <memory>

#include "edoc/mdfe/U_eDocMDFe.sql.h"
#include "edoc/nfe/EnvioNFe.h"
#include "edoc/print/ImpressaoEdoc.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace edoc::mdfe {

namespace {

constexpr const char* kCamposConsulta =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtencerramento,nprotenc";

bool Contem(const std::string& texto, std::string_view parte) { return texto.find(parte) != std::string::npos; }

std::string Campo(const db::DataSet& q, const char* nome) {
    const db::Field* f = q.FindField(nome);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

void Passo(const std::vector<std::string>& sql, std::int64_t id, const char* falha) {
    try {
        auto q = NovaQuery(sql);
        q->ParamByName("ID_MDFE")->SetAsInteger(id);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string(falha) + e.what());
    }
}

std::string Junta(const std::vector<std::string>& partes, const std::string& separador) {
    std::string s;
    for (const std::string& p : partes) {
        if (!s.empty()) s += separador;
        s += p;
    }
    return s;
}

// The fields of a reply after the first `n` delimited ones.
std::string Resto(std::string texto, const std::string& d, int n) {
    for (int i = 0; i < n; ++i) {
        const auto p = texto.find(d);
        texto = p == std::string::npos ? std::string() : texto.substr(p + d.size());
    }
    return texto;
}

std::string PrimeiroCampo(const std::string& texto, const std::string& d) {
    const auto p = texto.find(d);
    return p == std::string::npos ? texto : texto.substr(0, p);
}

std::unique_ptr<db::Query> AbrePorId(const std::vector<std::string>& sql, std::int64_t id) {
    auto q = NovaQuery(sql);
    q->ParamByName("ID_MDFE")->SetAsInteger(id);
    q->Open();
    return q;
}

}  // namespace

std::vector<MDFeSelecionado> lerSelecao(db::DataSet& selecao) {
    std::vector<MDFeSelecionado> v;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        MDFeSelecionado m;
        m.id_mdfe = selecao.FieldByName("ID_MDFE")->AsInteger();
        m.chave_acesso = core::Trim(Campo(selecao, "CHAVE_ACESSO"));
        m.numero = Campo(selecao, "NUMERO_MDFE");
        m.situacao = core::Trim(Campo(selecao, "SITUACAO"));
        const std::string forma = Campo(selecao, "FORMA_EMISSAO");
        m.formaEmissao = forma.empty() ? 1 : core::StrToIntDef(forma, 1);
        v.push_back(m);
    }
    selecao.First();
    return v;
}

TFormaEmissao formaEmissaoMDFe(int item) {
    TFormaEmissao f;
    if (item == 1) {
        f.codigo = 2;
        f.descricao = "CONTINGENCIA";
    } else {
        f.codigo = 1;
        f.descricao = "NORMAL";
    }
    return f;
}

StatusMDFe lerStatusServicoMDFe(const std::string& resposta) {
    StatusMDFe st;
    st.ambiente = TrechoDaResposta(resposta, "AMBIENTE=", "MODOATUAL");
    if (const auto m = resposta.find("MODOATUAL="); m != std::string::npos) {
        const std::string depois = resposta.substr(m + 10);
        const bool normal = Contem(core::UpperCase(depois.substr(0, 10)), "NORMAL");
        const std::string modo = core::Trim(depois.substr(0, normal ? 6 : 12));
        st.itemModo = modo == "Normal" ? 0 : 1;
    }
    st.sefaz = TrechoDaResposta(resposta, "NORMAL=", "[Estatística]", 4);
    return st;
}

void setarMDFeProcessamento(std::int64_t id_mdfe) {
    Passo(U_eDocMDFe_sql::SetarMDFeProcessamento, id_mdfe, "Problemas ao setar a MDFe em processamento\r");
}

void setarMDFeAutorizado(const TRetornoManager& r) {
    if (r.situacao != "A") return;
    try {
        auto q = NovaQuery(U_eDocMDFe_sql::SetarMDFeAutorizado);
        q->ParamByName("DATA_AUTORIZACAO")->SetAsString(r.dataAutorizacao);
        q->ParamByName("NUMERO_PROTOCOLO")->SetAsString(r.protocolo);
        q->ParamByName("ID_MDFE")->SetAsInteger(r.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a MDFe para Autorizada\r") + e.what());
    }
}

void setarMDFeEncerrado(const TRetornoManager& r) {
    if (r.situacao != "E") return;
    try {
        auto q = NovaQuery(U_eDocMDFe_sql::SetarMDFeEncerrado);
        q->ParamByName("DATA_ENCERRAMENTO")->SetAsString(r.dataEncerramento);
        q->ParamByName("NUMERO_PROTOCOLO_ENCERRAMENTO")->SetAsString(r.protocoloEncerramento);
        q->ParamByName("ID_MDFE")->SetAsInteger(r.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a MDFe para Encerrada\r") + e.what());
    }
}

void setarSituacaoMDFeDenegado(std::int64_t id_mdfe) {
    Passo(U_eDocMDFe_sql::SetarMDFeDenegado, id_mdfe, "Problemas ao setar a MDFe em digitação\r");
}

void setarSituacaoMDFeDigitacao(std::int64_t id_mdfe) {
    Passo(U_eDocMDFe_sql::SetarMDFeDigitacao, id_mdfe, "Problemas ao setar a MDFe em digitação\r");
}

TEnvioMDFe::TEnvioMDFe(TManagerEdoc& manager) : manager_(manager) {}

void TEnvioMDFe::Log(const std::string& texto, ui::TColor cor) const {
    if (log) log(texto, cor);
}

void TEnvioMDFe::Aviso(const std::string& texto) const {
    if (aviso) aviso(texto);
}

void TEnvioMDFe::Remarca(const std::vector<MDFeSelecionado>& selecao) const {
    if (!remarcar) return;
    try {
        remarcar(selecao);
    } catch (const std::exception& e) {
        Log(e.what());
    }
}

// ---------------------------------------------------------------- sending

bool TEnvioMDFe::validarSelecaoEnvioMDFe(const std::vector<MDFeSelecionado>& selecao, char operacao) {
    bool ok = true;
    if (selecao.empty()) {
        Aviso(kSelecioneMDFe);
        ok = false;
    }
    {
        auto q = NovaQuery(U_eDocMDFe_sql::Q_ValidarSelecaoMDFe);
        q->ParamByName("SITUACAO")->SetAsString(operacao == 'E' ? "D" : "P");
        q->Open();
        if (!q->IsEmpty()) {
            Aviso(operacao == 'E' ? kSomenteEnviar : kSomenteResolver);
            ok = false;
        }
    }
    if (operacao == 'E' && formaEmissaoAtual().codigo == 2 && core::Trim(motivoContingencia()).empty()) {
        Aviso(kInformeMotivo);
        ok = false;
    }
    return ok;
}

void TEnvioMDFe::enviarMDFeSelecionados(const std::vector<MDFeSelecionado>& selecao) {
    if (!selecao.empty()) {
        auto q = AbrePorId(U_eDocMDFe_sql::Q_NotaNaoFinalizada, selecao.front().id_mdfe);
        if (!q->IsEmpty()) {
            Aviso("Atenção! Não foi possível transmitir MDFe: Documento " + Campo(*q, "NUMERO_MDFE") + "\r" +
                  "Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.");
            return;
        }
    }
    if (!validarSelecaoEnvioMDFe(selecao, 'E')) return;
    try {
        if (!selecao.empty() && atualizarStatus) atualizarStatus();
        if (limparLog) limparLog();
        enviarLoteMDFe(selecao);
        Log("");
        Remarca(selecao);
    } catch (const std::exception& e) {
        Remarca(selecao);
        Log(e.what(), ui::clRed);
    }
}

TRetornoManager TEnvioMDFe::enviarLoteMDFe(const std::vector<MDFeSelecionado>& selecao) {
    const std::string config = manager_.Get("/ManagerAPIWeb/mdfe/modo?GetConfig=1");
    manager_.validaException(config);
    if (nfe::numeracaoAutomaticaAtiva(config)) throw core::Exception(kNumeracaoAutomaticaMDFe);
    const TFormaEmissao forma = formaEmissaoAtual();

    Log("Montando lote de envio MDFe...");
    const std::int64_t lote = tx2::gerarNumeroLoteMDFe();
    core::StringList texto;
    texto.Add("Formato=tx2");
    for (const MDFeSelecionado& m : selecao) {
        TMDFe mdfe;
        mdfe.id_mdfe = m.id_mdfe;
        setarFormaEmissaoMDFe(mdfe, motivoContingencia());
        setarMDFeProcessamento(m.id_mdfe);
        tx2::gerarTX2MDFe(mdfe, lote, contextoTX2);
        texto.AddStrings(*mdfe.MDFe);
        Log("MDFe " + m.numero + " adicionado ao lote.");
    }
    Log("Enviando Lote...aguardando retorno da SEFAZ");
    const std::string resposta =
        manager_.Post("/ManagerAPIWeb/mdfe/envia", {"arquivo=" + CodificaURL(texto.Text())});
    manager_.validaException(resposta);

    const std::string& d = manager_.delimitador();
    std::vector<std::string> consultas;
    for (std::string linha : LinhasDaResposta(resposta)) {
        // A contingency line ("999", "CONTINGÊNCIA") starts with the key itself.
        if (!Contem(linha, "999") && !Contem(core::UpperCase(linha), "CONTINGÊNCIA")) linha = Resto(linha, d, 1);
        const std::string chave = core::Trim(PrimeiroCampo(linha, d));
        if (chave.empty()) continue;
        const std::string consulta = manager_.Get("/ManagerAPIWeb/mdfe/consulta?Campos=" + std::string(kCamposConsulta) +
                                                  "&Filtro=chave=" + CodificaURL(chave));
        for (const std::string& l : LinhasDaResposta(consulta)) consultas.push_back(l);
    }

    TRetornoManager ultimo;
    for (const std::string& linha : consultas) {
        const std::string chave = core::Trim(PrimeiroCampo(Resto(linha, d, 1), d));
        auto it = std::find_if(selecao.begin(), selecao.end(),
                               [&](const MDFeSelecionado& m) { return !chave.empty() && m.chave_acesso == chave; });
        if (it == selecao.end()) continue;
        try {
            manager_.validaException(linha);
            TRetornoManager r;
            manager_.interpretarRetornoEnvio(it->id_mdfe, chave, r, false, forma.descricao, linha);
            if (r.descricaoFormaEmissao.empty()) r.descricaoFormaEmissao = forma.descricao;
            atualizarSituacaoMDFe(r, false);
            registrarResultadoMDFe(r);
            ultimo = r;
        } catch (const std::exception& e) {
            try {
                TMDFe mdfe;
                mdfe.id_mdfe = it->id_mdfe;
                setarFormaEmissaoMDFe(mdfe, motivoContingencia());
            } catch (const std::exception&) {
                // The form was written before the post; a second failure changes nothing.
            }
            Log(e.what(), ui::clRed);
        }
    }
    return ultimo;
}

void TEnvioMDFe::setarFormaEmissaoMDFe(TMDFe& mdfe, const std::string& motivo) {
    const TFormaEmissao forma = formaEmissaoAtual();
    mdfe.descricaoFormaEmissao = forma.descricao;
    try {
        auto q = NovaQuery(U_eDocMDFe_sql::SetarFormaEmissaoMDFe);
        q->ParamByName("FORMA_EMISSAO")->SetAsInteger(forma.codigo);
        q->ParamByName("DATA_HORA")->SetAsString(core::FormatDateTime("dd/mm/yyyy hh:nn:ss", DataHoraServidor()));
        q->ParamByName("JUSTIFICATIVA")->SetAsString(motivo);
        q->ParamByName("ID_MDFE")->SetAsInteger(mdfe.id_mdfe);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a forma de Emissão do MDFe! ") + e.what());
    }
}

void TEnvioMDFe::gravarXMLMDFe(const TRetornoManager& r) {
    std::string xml = r.xmlDestinatario;
    if (xml.empty()) {
        try {
            xml = manager_.Get("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=" +
                               CodificaURL(r.chaveAcesso));
            if (validaExceptionSemRetornarExcecao(xml)) xml = "  ";
        } catch (const std::exception&) {
            xml.clear();  // a later consult brings it
        }
    }
    if (xml.empty()) return;
    try {
        auto q = NovaQuery(U_eDocMDFe_sql::GravarXMLMDFe);
        q->ParamByName("XML")->SetAsMemo(xml);
        q->ParamByName("ID_MDFE")->SetAsInteger(r.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar o XML no MDFe!\r") + e.what());
    }
}

void TEnvioMDFe::setarSituacaoMDFeCancelado(std::int64_t id_mdfe, const std::string& chave) {
    std::string data;
    try {
        data = consultarMDFePorChave(chave, id_mdfe).dataCancelamento;
    } catch (const std::exception&) {
        data.clear();
    }
    std::string xml;
    try {
        std::string r = manager_.Get(
            "/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=" +
            CodificaURL(chave));
        manager_.validaException(r);
        r = r.size() > 9 ? r.substr(9) : std::string();
        const std::string fim = "</procCancMDFe>";
        const auto p = r.find(fim);
        // Without its closing tag the reply holds no whole XML worth keeping.
        xml = p == std::string::npos ? std::string() : r.substr(0, p + fim.size());
    } catch (const std::exception&) {
        xml.clear();
    }
    try {
        auto q = NovaQuery(U_eDocMDFe_sql::SetarMDFeCancelado);
        q->ParamByName("XML_CANCELAMENTO")->SetAsMemo(xml);
        q->ParamByName("DATA_CANCELAMENTO")->SetAsString(data);
        q->ParamByName("ID_MDFE")->SetAsInteger(id_mdfe);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a MDFe Cancelado\r") + e.what());
    }
}

void TEnvioMDFe::atualizarSituacaoMDFe(const TRetornoManager& r, bool resolvendo) {
    gravarXMLMDFe(r);
    const auto id = r.id_documento;
    if (r.situacao == "E")
        setarMDFeEncerrado(r);
    else if (r.situacao == "A")
        setarMDFeAutorizado(r);
    else if (r.situacao == "G")
        setarSituacaoMDFeDenegado(id);
    else if (r.situacao == "C")
        setarSituacaoMDFeCancelado(id, r.chaveAcesso);
    else if (r.situacao == "P")
        setarMDFeProcessamento(id);
    else if (r.situacao == "D" && resolvendo) {
        setarSituacaoMDFeDigitacao(id);
        descartarMDFe(r.chaveAcesso);
    }
}

TRetornoManager TEnvioMDFe::consultarMDFePorChave(const std::string& chave, std::int64_t id_mdfe) {
    const std::string resposta = manager_.Get("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=" +
                                              std::string(kCamposConsulta) + "&Filtro=chave=" + CodificaURL(chave));
    manager_.validaException(resposta);
    TRetornoManager r;
    manager_.lerRetornoManager(resposta, r, id_mdfe);
    r.descricaoFormaEmissao = formaEmissaoAtual().descricao;
    return r;
}

void TEnvioMDFe::registrarResultadoMDFe(const TRetornoManager& r) {
    const std::string inicio = "MDFe: " + r.numero_documento + " : Resultado: ";
    if (r.situacao == "C" || (r.situacao == "P" && r.descricaoFormaEmissao == "CONTINGENCIA")) {
        Log(inicio + r.descricaoRetorno, ui::clGreen);
        return;
    }
    ui::TColor cor = ui::clBlack;
    if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G") cor = ui::clRed;
    if (r.situacao == "A" || r.situacao == "E") cor = ui::clGreen;
    Log(inicio + core::Trim(r.codigoRetorno) + "  " + r.descricaoRetorno, cor);
}

void TEnvioMDFe::resolverMDFeSelecionados(const std::vector<MDFeSelecionado>& selecao) {
    if (limparLog) limparLog();
    if (formaEmissaoAtual().codigo != 1) {
        Aviso(kResolveSomenteNormal);
        return;
    }
    if (!validarSelecaoEnvioMDFe(selecao, 'R')) return;
    try {
        if (!selecao.empty() && atualizarStatus) atualizarStatus();
        for (const MDFeSelecionado& m : selecao) {
            try {
                resolverMDFe(m.id_mdfe, m.chave_acesso);
            } catch (const std::exception& e) {
                Log(e.what(), ui::clRed);
            }
            Log("");
        }
        Remarca(selecao);
    } catch (const std::exception& e) {
        Remarca(selecao);
        Log(e.what(), ui::clRed);
    }
}

TRetornoManager TEnvioMDFe::resolverMDFe(std::int64_t id_mdfe, const std::string& chave) {
    Log("Consultando MDFe ...");
    TRetornoManager r = consultarMDFePorChave(chave, id_mdfe);
    const std::string s = r.situacao;
    // RECEBIDA too: a manifest the server received and the authority has not answered is
    // exactly what "Resolve" settles.
    if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA" || s == "RECEBIDA") {
        Log("Setando parâmetros ...");
        Log("Resolvendo MDFe...");
        try {
            manager_.validaException(manager_.Post("/ManagerAPIWeb/mdfe/resolve", {"chaveNota=" + CodificaURL(chave)}));
        } catch (const std::exception& e) {
            setarSituacaoMDFeDigitacao(id_mdfe);
            if (!Contem(e.what(), "EspdManCTeHandleNotFoundException")) descartarMDFe(chave);
            throw;
        }
        r = consultarMDFePorChave(chave, id_mdfe);
    } else if (r.descricaoRetorno.empty()) {
        r.descricaoRetorno = "MDFe Resolvido, faça as correções e transmita novamente";
    }
    Log("Processando retorno...");
    atualizarSituacaoMDFe(r, true);
    registrarResultadoMDFe(r);
    return r;
}

void TEnvioMDFe::descartarMDFe(const std::string& chave) {
    try {
        manager_.validaException(manager_.Post("/ManagerAPIWeb/mdfe/descarta", {"chaveNota=" + CodificaURL(chave)}));
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao descartar MDFe do Manager e-Doc!") + e.what());
    }
}

std::string TEnvioMDFe::consultarStatusServicoMDFe() {
    Log("Consultando Status do Serviço...");
    const std::string resposta = manager_.Get("/ManagerAPIWeb/mdfe/status");
    if (!verificarCertificadoVencido(resposta)) manager_.validaException(resposta);
    return resposta;
}

std::string TEnvioMDFe::alterarModoEmissaoMDFe(const std::string& modo) {
    if (limparLog) limparLog();
    Log("Solicitando alteração de modo ...");
    const std::string resposta = manager_.Get("/ManagerAPIWeb/mdfe/modo?Modo=" + CodificaURL(modo));
    Log("recuperando retorno ...");
    manager_.validaException(resposta);
    Log(core::Trim(resposta));
    if (core::UpperCase(modo) != "NORMAL")
        return "Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da Contingência.";
    return "Modo de Emissão alterado com sucesso para Normal";
}

// ---------------------------------------------------------------- events

void TEnvioMDFe::validarSelecaoCancelamentoMDFe(const std::vector<MDFeSelecionado>& selecao) {
    std::vector<std::string> lista;
    for (const MDFeSelecionado& m : selecao)
        if (m.situacao != "A" && m.situacao != "E") lista.push_back(m.numero);
    if (!lista.empty())
        core::ShowAndAbort("Não é permitido o cancelamento da(s) MDFe(s) " + Junta(lista, ",") +
                           " pois somente é permitido o cancelamento de MDFe Autorizadas! ");
    if (selecao.empty()) core::ShowAndAbort(kSelecioneUmaMDFe);
}

void TEnvioMDFe::cancelarMDFeSelecionados(const std::vector<MDFeSelecionado>& selecao,
                                          const std::string& justificativa) {
    if (atualizarStatus) atualizarStatus();
    for (const MDFeSelecionado& m : selecao) cancelarMDFe(m.id_mdfe, justificativa);
    Remarca(selecao);
}

void TEnvioMDFe::cancelarMDFe(std::int64_t id_mdfe, const std::string& justificativa) {
    auto q = AbrePorId(U_eDocMDFe_sql::Q_CancelamentoMDFe, id_mdfe);
    if (q->IsEmpty() || Campo(*q, "SITUACAO_MDFE") != "A") {
        Aviso("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!");
        return;
    }
    setarMDFeProcessamento(id_mdfe);
    retornoCancelamento_.clear();
    Log("Configurando Cancelamento...");
    db::Transaction transacao(*q->Database());
    try {
        Log("Carregando dados Cancelamento...");
        Log("Recebendo Retorno...");
        const std::string resposta = manager_.Post(
            "/ManagerAPIWeb/mdfe/cancela", {"ChaveNota=" + CodificaURL(Campo(*q, "CHAVE_ACESSO")),
                                            "Justificativa=" + CodificaURL(justificativa),
                                            "DHEvento=" + CodificaURL(Campo(*q, "DATA_HORA_EVENTO"))});
        manager_.validaException(resposta);
        validaRetornoCancelamentoMDFe(resposta, id_mdfe, justificativa);
        transacao.Commit();
    } catch (const std::exception&) {
        transacao.Rollback();
        throw;
    }
}

std::string TEnvioMDFe::validaRetornoCancelamentoMDFe(const std::string& resposta, std::int64_t id_mdfe,
                                                      const std::string& justificativa) {
    const std::string& d = manager_.delimitador();
    const std::string protocolo = core::Trim(PrimeiroCampo(resposta, d));
    const std::string codigo = core::Trim(PrimeiroCampo(Resto(resposta, d, 1), d));
    retornoCancelamento_ = Resto(resposta, d, 2);
    if (codigo != "135") throw core::Exception(retornoCancelamento_.empty() ? resposta : retornoCancelamento_);
    auto q = NovaQuery(U_eDocMDFe_sql::RegistrarCancelamentoMDFe);
    q->ParamByName("PROTOCOLO")->SetAsString(protocolo);
    q->ParamByName("JUSTIFICATIVA")->SetAsString(justificativa);
    q->ParamByName("ID_MDFE")->SetAsInteger(id_mdfe);
    q->ExecSQL();
    Log("", ui::clGreen);
    Log(retornoCancelamento_, ui::clGreen);
    return codigo;
}

void TEnvioMDFe::encerrarMDFeSelecionados(const std::vector<MDFeSelecionado>& selecao) {
    if (atualizarStatus) atualizarStatus();
    for (const MDFeSelecionado& m : selecao) encerrarMDFe(m.id_mdfe);
    Remarca(selecao);
}

void TEnvioMDFe::encerrarMDFe(std::int64_t id_mdfe) {
    auto q = AbrePorId(U_eDocMDFe_sql::Q_EncerramentoMDFe, id_mdfe);
    if (q->IsEmpty() || Campo(*q, "SITUACAO_MDFE") != "A") {
        Aviso("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!");
        return;
    }
    Log("Configurando Encerramento...");
    const std::string chave = Campo(*q, "CHAVE_ACESSO");
    db::Transaction transacao(*q->Database());
    try {
        Log("Carregando dados Encerramento...");
        Log("Recebendo Retorno...");
        manager_.validaException(manager_.Post(
            "/ManagerAPIWeb/mdfe/encerra",
            {"ChaveNota=" + CodificaURL(chave), "DHEvento=" + CodificaURL(Campo(*q, "DATA_HORA_EVENTO")),
             "NumProtocolo=" + CodificaURL(Campo(*q, "NUMERO_PROTOCOLO")), "SequenciaEvento=1",
             "DataEncerramento=" + CodificaURL(Campo(*q, "DATA_ENCERRAMENTO_MDFE")),
             "CodUfEncerramento=" + CodificaURL(Campo(*q, "EMITENTE_UF_CODIGO_IBGE")),
             "CodMunicipioEncerramento=" + CodificaURL(Campo(*q, "EMITENTE_MUNICIPIO_CODIGO"))}));
        Log("Processando retorno...");
        transacao.Commit();
        TRetornoManager r = consultarMDFePorChave(chave, id_mdfe);
        if (r.situacao == "E") setarMDFeEncerrado(r);
        registrarResultadoMDFe(r);
    } catch (const std::exception&) {
        transacao.Rollback();
        Aviso(kErroEncerramento);
        throw;
    }
}

bool TEnvioMDFe::inserirCondutorMDFe(const std::vector<MDFeSelecionado>& selecao, const std::string& codigo) {
    auto condutor = NovaQuery(U_eDocMDFe_sql::Q_DadosCondutorMDFe);
    condutor->ParamByName("CODIGO")->SetAsString(codigo);
    condutor->Open();
    Log("Configurando a Inserção do Condutor...");
    if (condutor->IsEmpty()) {
        Log("Condutor " + codigo + "não localizado...", ui::clRed);
        return false;
    }
    for (const MDFeSelecionado& m : selecao) {
        auto q = AbrePorId(U_eDocMDFe_sql::Q_EncerramentoMDFe, m.id_mdfe);
        if (q->IsEmpty() || Campo(*q, "SITUACAO_MDFE") != "A") {
            Aviso("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!");
            if (limparLog) limparLog();
            break;
        }
        Log("Configurando a Inserção do Condutor...");
        db::Transaction transacao(*q->Database());
        try {
            Log("Carregando dados Condutor...");
            Log("Recebendo Retorno...");
            manager_.validaException(manager_.Post(
                "/ManagerAPIWeb/mdfe/inccond",
                {"ChaveNota=" + CodificaURL(Campo(*q, "CHAVE_ACESSO")),
                 "DHEvento=" + CodificaURL(Campo(*q, "DATA_HORA_EVENTO")),
                 "NumProtocolo=" + CodificaURL(Campo(*q, "NUMERO_PROTOCOLO")), "SequenciaEvento=1",
                 "Documento=ICO", "NomeCondutor=" + CodificaURL(Campo(*condutor, "NOME")),
                 "CPFCondutor=" + CodificaURL(Campo(*condutor, "CPF_CNPJ"))}));
            auto g = NovaQuery(U_eDocMDFe_sql::GravarCondutorMDFe);
            g->ParamByName("ID_MDFE")->SetAsInteger(m.id_mdfe);
            g->ParamByName("ID_ENTIDADE")->SetAsString(Campo(*condutor, "ID_ENTIDADE"));
            g->ParamByName("NOME")->SetAsString(Campo(*condutor, "NOME"));
            g->ParamByName("CPF")->SetAsString(Campo(*condutor, "CPF_CNPJ"));
            g->ExecSQL();
            transacao.Commit();
        } catch (const std::exception&) {
            transacao.Rollback();
            Aviso(kErroEncerramento);
            throw;
        }
    }
    return true;
}

// ---------------------------------------------------------------- XML and e-mail

void TEnvioMDFe::verificaSelecaoExportaXMLMDFe(const std::vector<MDFeSelecionado>& selecao) {
    std::vector<std::string> lista;
    for (const MDFeSelecionado& m : selecao)
        if (m.situacao.rfind('A', 0) != 0 && m.situacao.rfind('C', 0) != 0) lista.push_back(m.numero);
    if (!lista.empty())
        core::ShowAndAbort("O(s) MDFe(s) " + Junta(lista, ",") +
                           " selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
                           "Autorizados ou Cancelados! ");
    if (selecao.empty()) core::ShowAndAbort(kSelecioneUmaMDFe);
}

void TEnvioMDFe::verificaSelecaoReenviarEmailMDFe(const std::vector<MDFeSelecionado>& selecao) {
    std::vector<std::string> lista;
    for (const MDFeSelecionado& m : selecao)
        if (m.situacao != "A" && m.situacao != "C") lista.push_back(m.numero);
    if (!lista.empty())
        core::ShowAndAbort("Para a(s) mdfe(s) " + Junta(lista, ",") +
                           " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                           "MDFes Autorizadas ou Canceladas! ");
    if (selecao.empty()) core::ShowAndAbort(kSelecioneUmaMDFe);
}

void TEnvioMDFe::exportarXMLMDFe(const std::string& chave, const std::string& pasta) {
    try {
        Log("Recuperando XML");
        const std::string xml = manager_.Get("/ManagerAPIWeb/mdfe/xml?ChaveNota=" + CodificaURL(chave));
        manager_.validaException(xml);
        // The file is named by the key alone: nothing in a key may lead out of the folder.
        core::WriteWholeFile(pasta + "/" + impressao::NomeSeguro(chave + ".xml"), xml);
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao exportar XML!\r") + e.what());
    }
}

void TEnvioMDFe::gerenciaReenvioEmailsMDFe(const std::vector<MDFeSelecionado>& selecao) {
    for (const MDFeSelecionado& m : selecao) enviarEmailMDFe(m.chave_acesso, m.id_mdfe, m.numero);
}

void TEnvioMDFe::enviarEmailMDFe(const std::string& chave, std::int64_t id_mdfe, const std::string& numero) {
    try {
        Log("Configurando envio de email...");
        Log("Carregando parâmetros...");
        auto q = AbrePorId(U_eDocMDFe_sql::Q_MDFeEmail, id_mdfe);
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string email = core::Trim(Campo(*q, "EMAIL"));
            const std::string linhas = "EmailDestinatario=" + email + "\r\nChaveNota=" + chave +
                                       "\r\nEmailCCo=\r\nEmailCC=\r\n"
                                       "Assunto=Envio de Manifesto Eletrônico de Documentos Fiscais\r\n"
                                       "Texto=Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos "
                                       "Fiscais\r\nAnexaPDF=1\r\n";
            Log("Enviando email...");
            const std::string resposta = manager_.Post("/ManagerAPIWeb/mdfe/email", {CodificaURL(linhas)});
            Log("Recuperando retorno...");
            manager_.validaException(resposta);
            Log(core::StringReplace(resposta, "OK,", "", core::rfReplaceAll) + "! MDFe: " + numero +
                    " ! Destinatário :" + email,
                ui::clGreen);
        }
    } catch (const std::exception& e) {
        Log(e.what(), ui::clRed);
    }
}

}  // namespace edoc::mdfe
