#include "edoc/nfce/SAT.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "edoc/nfce/Consultas.h"
#include "edoc/nfce/ServicoNFCe.h"
#include "edoc/nfce/U_eDocNFCe.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Services.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace edoc::nfce {

namespace {

using QueryPtr = std::unique_ptr<db::Query>;

std::vector<std::string> Campos(const std::string& texto, const std::string& d) {
    std::vector<std::string> v;
    std::size_t inicio = 0;
    for (;;) {
        const auto p = texto.find(d, inicio);
        if (p == std::string::npos) {
            v.push_back(texto.substr(inicio));
            return v;
        }
        v.push_back(texto.substr(inicio, p - inicio));
        inicio = p + d.size();
    }
}

std::string CampoDaResposta(const std::vector<std::string>& v, std::size_t n) {
    return n <= v.size() ? v[n - 1] : std::string();
}

// The text from the delimiter after field n on (that delimiter included).
std::string RestoDepois(const std::string& texto, const std::string& d, int n) {
    std::size_t p = 0;
    for (int i = 0; i < n; ++i) {
        p = texto.find(d, p);
        if (p == std::string::npos) return {};
        if (i < n - 1) p += d.size();
    }
    return texto.substr(p);
}

std::string Semi(const std::string& s) { return core::Trim(s); }

}  // namespace

void GerarTags(core::StringList& arquivo, const db::DataSet& q) {
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::Field* f = q.Fields(i);
        if (core::UpperCase(f->FieldName()) == "FIM") break;
        if (f->IsNull()) continue;
        arquivo.Add(f->FieldName() + "=" + core::Trim(JuntaLinhas(ReplaceCaracteres(f->AsString()))));
    }
}

TSAT::TSAT(db::Database& pdv, std::int64_t idCupom, TTipoConexao tipoConexao, const std::string& arquivoAjustes)
    : pastaTemporaria(std::filesystem::temp_directory_path().string()), pdv_(pdv) {
    (void)tipoConexao;  // the coupon lives on the point of sale's connection either way
    DefineCookie(arquivoAjustes);
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::Q_PDV_CUPOM);
    q->ParamByName("ID_CUPOM")->SetAsInteger(idCupom);
    q->Open();
    idCupom_ = core::FloatToStr(idCupom);
    portaSat_ = Semi(Campo(*q, "SAT_PORTA"));
    ipSat_ = Semi(Campo(*q, "SAT_IP"));
    serie_ = Campo(*q, "SAT_SERIE");
    sequencialPDV_ = core::StrToFloatDef(Campo(*q, "SEQUENCIAL_PDV"), 0);
    delimitador_ = Campo(*q, "SAT_DELIMITADOR");
    nomeImpressora_ = Campo(*q, "NFCE_IMPRESSORA");
    formaImpressao_ = Campo(*q, "FORMA_IMPRESSAO");
    if (portaSat_.empty() || ipSat_.empty()) throw core::Exception(kParametrosSAT);
    if (delimitador_.empty())
        throw core::Exception(
            "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
            "korva_pdv.parametros campo sat_delimitador.");
    if (Semi(Campo(*q, "CNPJ_SOFTWARE_HOUSE")).empty())
        throw core::Exception("O CNPJ da Software House não está parametrizado.");
    if (Semi(Campo(*q, "SAT_VERSAO")).empty())
        throw core::Exception("A versão do SAT utilizado não está parametrizada.");
    if (Semi(Campo(*q, "SAT_ID_MODELO_DOCUMENTO")).empty())
        throw core::Exception("O modelo de documento utilizado para o SAT não está parametrizado.");
    if (Semi(Campo(*q, "SAT_SIGN_AC")).empty()) throw core::Exception("A assinatura do SAT não está parametrizada.");
    if (Campo(*q, "INFORMADO_CLIENTE") == "1") {
        if (Semi(Campo(*q, "CLI_UF")).empty())
            throw core::Exception(
                "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.");
        if (Semi(Campo(*q, "CLI_MUNI")).empty())
            throw core::Exception("O município do cliente não foi informado. Por favor verifique se o município está "
                                  "informado no cadastro do cliente.");
        if (Semi(Campo(*q, "CLI_BAIRRO")).empty())
            throw core::Exception("O bairro do cliente não foi informado. Por favor verifique se o bairro está "
                                  "informado no cadastro do cliente.");
        if (Semi(Campo(*q, "CLI_END")).empty())
            throw core::Exception("O endereço do cliente não foi informado. Por favor verifique se o endereço está "
                                  "informado no cadastro do cliente.");
    }
}

TSAT::TSAT(db::Database& pdv, std::int64_t sequencialPDV, const std::string& arquivoAjustes)
    : pastaTemporaria(std::filesystem::temp_directory_path().string()), pdv_(pdv) {
    DefineCookie(arquivoAjustes);
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::Q_PARAMETRO_PDV);
    q->ParamByName("SEQUENCIAL_PDV")->SetAsInteger(sequencialPDV);
    q->Open();
    portaSat_ = Semi(Campo(*q, "SAT_PORTA"));
    ipSat_ = Semi(Campo(*q, "SAT_IP"));
    sequencialPDV_ = sequencialPDV;
    nomeImpressora_ = Campo(*q, "NFCE_IMPRESSORA");
    serie_ = Campo(*q, "SAT_SERIE");
    formaImpressao_ = Campo(*q, "FORMA_IMPRESSAO");
    if (portaSat_.empty() || ipSat_.empty()) throw core::Exception(kParametrosSAT);
}

void TSAT::DefineCookie(const std::string& arquivoAjustes) {
    // The server's identification is an installation setting, never kept in the database.
    ui::FileSettings ajustes(arquivoAjustes);
    const auto valor = [&](const char* nome) { return CodificaURL(core::Trim(ajustes.ReadString("SAT", nome))); };
    cliente_.DefineCabecalhos({"Content-Type: text/html", "Accept: */*", "Accept-Language: pt-br",
                               "Cookie: ManagerAPIWeb=cnpj=" + valor("CNPJ") + "&grupo=" + valor("Grupo") +
                                   "&usuario=" + valor("Usuario") + "&senha=" + valor("Senha") + ";"});
}

std::string TSAT::Get(const std::string& caminho) {
    const net::RespostaHttp r = cliente_.Get(Endereco() + caminho);
    return core::ToUtf8Guess(r.corpo);
}

std::string TSAT::Post(const std::string& caminho, const std::string& corpo) {
    const net::RespostaHttp r = cliente_.Post(Endereco() + caminho, corpo);
    return core::ToUtf8Guess(r.corpo);
}

void TSAT::VerificarExcecaoSAT(const std::string& retorno) const {
    if (core::UpperCase(retorno).find("EXCEPTION") == std::string::npos) return;
    std::string resto = retorno;
    for (int i = 0; i < 2; ++i) {
        const auto p = resto.find(delimitador_);
        resto = p == std::string::npos ? std::string() : resto.substr(p + delimitador_.size());
    }
    throw core::Exception(" " + resto);
}

void TSAT::ExigeDelimitador(const std::string& retorno) const {
    if (retorno.find(delimitador_) == std::string::npos) throw core::Exception(kDelimitadorSAT);
}

void TSAT::LerRetornoEnvioSAT(const std::string& retorno) {
    ExigeDelimitador(retorno);
    const auto v = Campos(retorno, delimitador_);
    protocolo_ = CampoDaResposta(v, 1);
    chave_ = CampoDaResposta(v, 2);
    stat_ = CampoDaResposta(v, 3);
    descricao_ = RestoDepois(retorno, delimitador_, 3);
}

void TSAT::LerRetornoCancelamentoSAT(const std::string& retorno) {
    ExigeDelimitador(retorno);
    const auto v = Campos(retorno, delimitador_);
    protocolo_ = CampoDaResposta(v, 1);
    stat_ = CampoDaResposta(v, 2);
    descricao_ = RestoDepois(retorno, delimitador_, 2);
}

void TSAT::LerRetornoConsultaSAT(const std::string& retorno) {
    ExigeDelimitador(retorno);
    const auto v = Campos(retorno, delimitador_);
    chave_ = CampoDaResposta(v, 1);
    stat_ = CampoDaResposta(v, 3);
    const std::string data = CampoDaResposta(v, 5);
    dataEmissao_ = data.size() >= 10 ? data.substr(8, 2) + "/" + data.substr(5, 2) + "/" + data.substr(0, 4) : data;
    horaEmissao_ = CampoDaResposta(v, 6);
    numeroCupomConsulta_ = CampoDaResposta(v, 7);
    numeroCupom_ = numeroCupomConsulta_;
    descricao_ = CampoDaResposta(v, 10);
}

void TSAT::GerarTX2Sat(int existeCST900, TNFCe& rCFe, const ParametrosPDV& parametros) {
    (void)existeCST900;
    auto lista = std::make_shared<core::StringList>();
    lista->Add("Formato=tx2");
    lista->Add("IdIntegracao=" + idCupom_);
    lista->Add("INCLUIR");
    try {
        QueryPtr cabecalho = Nova(pdv_, U_eDocNFCe_sql::Q_TagsSAT);
        cabecalho->ParamByName("ID_CUPOM")->SetAsString(idCupom_);
        cabecalho->Open();
        if (!cabecalho->IsEmpty()) GerarTags(*lista, *cabecalho);
        QueryPtr itens = Nova(pdv_, U_eDocNFCe_sql::Q_TagsSatItem);
        itens->ParamByName("ID_CUPOM")->SetAsString(idCupom_);
        itens->Open();
        int n = 0;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            lista->Add("INCLUIRITEM");
            lista->Add("nItem_H02=" + std::to_string(++n));
            GerarTags(*lista, *itens);
            lista->Add("SALVARITEM");
        }
        QueryPtr pagamentos = Nova(pdv_, U_eDocNFCe_sql::Q_TagsRecebCupom);
        pagamentos->ParamByName("ID_CUPOM")->SetAsString(idCupom_);
        pagamentos->Open();
        for (pagamentos->First(); !pagamentos->Eof(); pagamentos->Next()) {
            lista->Add("INCLUIRPARTE=PAGAMENTO");
            GerarTags(*lista, *pagamentos);
            lista->Add("SALVARPARTE=PAGAMENTO");
        }
    } catch (const std::exception& e) {
        throw core::Exception(e.what());
    }
    if (parametros.forma_impressao == "E" && !parametros.nfce_impressora.empty())
        lista->Add("Impressora=" + parametros.nfce_impressora);
    lista->Add("SALVAR");
    rCFe.NFCe = lista;
}

TRetornoManager TSAT::enviarCFESat(int existeCST900, TNFCe& rCFe, const ParametrosPDV& parametros) {
    try {
        GerarTX2Sat(existeCST900, rCFe, parametros);
        const std::string texto = rCFe.NFCe->Text();
        const std::string retorno = Post("/ManagerAPIWeb/nfce/envia", CodificaURL(texto));
        try {
            QueryPtr g = Nova(pdv_, U_eDocNFCe_sql::GravarTX2CupomSAT);
            g->ParamByName("TXT2")->SetAsString(texto);
            g->ParamByName("ID_CUPOM")->SetAsString(idCupom_);
            g->ExecSQL();
        } catch (const std::exception& e) {
            throw core::Exception(std::string("Erro ao atualizar o TX2!\r") + e.what());
        }
        VerificarExcecaoSAT(retorno);
        if (retorno.empty())
            throw core::Exception("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT");
        LerRetornoEnvioSAT(retorno);
        if (stat_ != "06000") throw core::Exception("Problema ao Enviar CFe ao SAT: " + retorno);
        TRetornoManager r = ConsultarCFeSAT();
        ImprimirCFE(r.chaveAcesso);
        return r;
    } catch (const std::exception& e) {
        throw core::Exception(
            std::string("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r") + e.what());
    }
}

TRetornoManager TSAT::ConsultarCFeSAT() {
    const std::string retorno = Get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=" +
                                    CodificaURL(idCupom_));
    if (retorno.empty()) throw core::Exception("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT");
    if (core::UpperCase(retorno).find(core::UpperCase(std::string("Nenhum registro foi encontrado"))) !=
        std::string::npos)
        throw ERegistroNaoEncontrado("O Cupom Consultado não foi encontrado no SAT.");
    VerificarExcecaoSAT(retorno);
    LerRetornoConsultaSAT(retorno);
    TRetornoManager r;
    r.id_documento = core::StrToFloatDef(idCupom_, 0);
    r.numero_documento = numeroCupomConsulta_;
    r.chaveAcesso = chave_;
    if (stat_ == "06000") {
        r.situacao = "A";
        r.codigoRetorno = "100";
        r.descricaoRetorno = "Autorizado o uso da CFe pelo SAT.";
    } else if (stat_ == "07000") {
        r.situacao = "C";
        r.codigoRetorno = "101";
        r.descricaoRetorno = "Cancelamento Homologado pelo SAT.";
    }
    AtualizarCupomSAT(r.situacao);
    return r;
}

void TSAT::AtualizarCupomSAT(const std::string& situacao) {
    // A consult with a status this client does not know leaves the coupon row alone.
    if (situacao.empty()) return;
    try {
        QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::AtualizarCupomSAT);
        q->ParamByName("SITUACAO")->SetAsString(situacao);
        q->ParamByName("CHAVE_ACESSO")->SetAsString(chave_);
        q->ParamByName("NUMERO_DOCUMENTO")->SetAsString(numeroCupomConsulta_);
        q->ParamByName("SERIE_NFE")->SetAsString(serie_);
        q->ParamByName("DATA_EMISSAO")->SetAsString(dataEmissao_ + " " + horaEmissao_);
        q->ParamByName("ID_CUPOM")->SetAsString(idCupom_);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Falha ao atualizar o cupom! ") + e.what());
    }
}

TRetornoManager TSAT::CancelarCFESAT(const std::string& chave, const std::string& justificativa) {
    (void)justificativa;
    const std::string retorno = Post("/ManagerAPIWeb/nfce/cancela", CodificaURL("chavenota=" + chave));
    VerificarExcecaoSAT(retorno);
    LerRetornoCancelamentoSAT(retorno);
    TRetornoManager r;
    r.id_documento = core::StrToFloatDef(idCupom_, 0);
    r.protocoloCancelamento = protocolo_;
    r.codigoRetorno = stat_;
    if (stat_ == "07000") {
        r.situacao = "C";
        r.descricaoRetorno = descricao_;
    } else {
        r.descricaoRetorno = "\r Problema ao Cancelar CFe pelo SAT. \r" + stat_ + ": " + descricao_;
    }
    return r;
}

std::string TSAT::ImprimirCFE(const std::string& chave) {
    try {
        if (formaImpressao_ == "E") {
            std::string caminho = "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + CodificaURL(chave) +
                                  "&Url=0&ModoImpressao=impressora";
            if (!nomeImpressora_.empty()) caminho += "&Impressora=" + CodificaURL(nomeImpressora_);
            return Get(caminho + "&quantidade=1");
        }
        const std::string url = core::Trim(Get("/ManagerAPIWeb/nfce/imprime?ChaveNota=" + CodificaURL(chave) +
                                               "&Url=1&ModoImpressao=PDF"));
        const net::RespostaHttp pdf = BaixarDoServidor(url, Endereco(), cliente_.Opcoes());
        const std::string arquivo = (std::filesystem::path(pastaTemporaria) / (chave + ".pdf")).string();
        std::ofstream(arquivo, std::ios::binary) << pdf.corpo;
        if (acaoArquivo) acaoArquivo("print", arquivo);
        return url;
    } catch (const std::exception& e) {
        throw core::Exception(e.what());
    }
}

}  // namespace edoc::nfce
