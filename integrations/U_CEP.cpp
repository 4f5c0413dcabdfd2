// The postal-code lookup and search.
#include "integrations/U_CEP.h"
#include "integrations/U_CEP.sql.h"

#include <algorithm>

#include "integrations/contracts/Cep.contrato.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Services.h"
#include "shell/GlobalSessao.h"

namespace {

namespace ct = net::contrato;

const char* const kCaminhoSoap = "/WS/ConsultaCepWS.dll/soap/ISDMCep";

std::string ComTraco(const std::string& cep) { return cep.size() > 5 ? cep.substr(0, 5) + "-" + cep.substr(5) : cep; }

integrations::cep::ISDMCep Servico(const integrations::TConfiguracaoCEP& c) {
    std::string host = core::Trim(c.host);
    if (host.empty()) throw core::Exception("O endereço do serviço de CEP não está configurado.");
    if (host.rfind("http", 0) != 0) host = "http://" + host;
    while (!host.empty() && host.back() == '/') host.pop_back();
    net::OpcoesSoapDocumento o;
    o.versao = net::VersaoSoap::Soap11;
    o.http = c.http;
    o.http.tempoConexaoSegundos = std::min(o.http.tempoConexaoSegundos, TF_CEP::kTempoLimiteSegundos);
    o.http.tempoLimiteSegundos = o.http.tempoLimiteSegundos > 0 ? std::min(o.http.tempoLimiteSegundos, TF_CEP::kTempoLimiteSegundos)
                                                               : TF_CEP::kTempoLimiteSegundos;
    auto cliente = std::make_shared<net::ClienteSoapDocumento>(integrations::cep::Registro(), std::move(o));
    cliente->DefineEndereco(host + kCaminhoSoap);
    return integrations::cep::ISDMCep(std::move(cliente));
}

// The addresses of an answer (none when it has no result).
std::vector<const ct::Objeto*> Enderecos(const std::unique_ptr<ct::Objeto>& resposta) {
    std::vector<const ct::Objeto*> r;
    if (!resposta) return r;
    for (const ct::Valor& v : resposta->ItensDe("item"))
        if (v.objeto) r.push_back(v.objeto.get());
    return r;
}

}  // namespace

TF_CEP::TF_CEP(ui::Component* AOwner, integrations::TConfiguracaoCEP configuracao)
    : TF_Single_Form5(AOwner), configuracao_(std::move(configuracao)) {
    CriaComponentes(this);
    if (configuracao_.host.empty()) {
        ui::FileSettings instalacao;
        configuracao_.host = instalacao.ReadString("CEP", "Host");
        configuracao_.hashAut = instalacao.ReadString("CEP", "HashAut");
        configuracao_.info = instalacao.ReadString("CEP", "Info");
        if (configuracao_.http.arquivoAutoridades.empty())
            configuracao_.http.arquivoAutoridades = core::Trim(instalacao.ReadString("CEP", "Certificado"));
    }
    CDS->AddFieldDef("Cep", db::FieldType::String, 9);
    CDS->AddFieldDef("Endereco", db::FieldType::String, 100);
    CDS->AddFieldDef("Bairro", db::FieldType::String, 100);
    CDS->AddFieldDef("Municipio", db::FieldType::String, 100);
    CDS->AddFieldDef("Uf", db::FieldType::String, 2);
    CDS->Open();
}

void TF_CEP::Inicializa() { Dados = {}; }

int TF_CEP::Consulta(const std::string& pCEP) {
    if (pCEP.size() != 9 || pCEP.find('-') != 5) return -1;
    try {
        Inicializa();
        const std::string digitos = pCEP.substr(0, 5) + pCEP.substr(6);
        auto resposta = Servico(configuracao_).ConsultaCep(configuracao_.hashAut, digitos, configuracao_.info);
        const auto enderecos = Enderecos(resposta);
        if (enderecos.empty()) return -1;
        const ct::Objeto& e = *enderecos.front();
        Dados.CodigoMunicipio = e.Texto("cod_munic");
        Dados.CEP = ComTraco(e.Texto("cep"));
        Dados.Endereco = e.Texto("endereco");
        Dados.UF = e.Texto("uf");
        Dados.Municipio = e.Texto("nome_munic");
        Dados.Bairro = e.Texto("bairro");
        SincronizaTabelas();
        return 0;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    auto cidade = NovaQuery(U_CEP_sql::CidadeDoMunicipio);
    cidade->ParamByName("UF")->SetAsString(Dados.UF);
    cidade->ParamByName("NOME")->SetAsString(Dados.Municipio);
    cidade->Open();
    if (!cidade->IsEmpty()) {
        Dados.IDCidade = cidade->FieldByName("CODIGO_CIDADE")->AsInteger();
    } else {
        Dados.IDCidade = ProximaSequencia("KORVA_FIN.SQ_CIDADE");
        auto nova = NovaQuery(U_CEP_sql::NovaCidade);
        nova->ParamByName("CODIGO")->SetAsInteger(Dados.IDCidade);
        nova->ParamByName("NOME")->SetAsString(Dados.Municipio);
        nova->ParamByName("UF")->SetAsString(Dados.UF);
        // A code that is not a number is kept out rather than stopping the lookup.
        const std::string ibge = Dados.CodigoMunicipio;
        if (!ibge.empty() && std::all_of(ibge.begin(), ibge.end(), [](char c) { return c >= '0' && c <= '9'; }))
            nova->ParamByName("IBGE")->SetAsInteger(std::stoll(ibge));
        else
            nova->ParamByName("IBGE")->SetAsString("");
        nova->ExecSQL();
    }
    auto conhecido = NovaQuery(U_CEP_sql::CepConhecido);
    conhecido->ParamByName("CEP")->SetAsString(Dados.CEP);
    conhecido->Open();
    if (conhecido->FieldByName("N")->AsInteger() > 0) return;
    auto novo = NovaQuery(U_CEP_sql::NovoCep);
    novo->ParamByName("CEP")->SetAsString(Dados.CEP);
    novo->ParamByName("LOGRADOURO")->SetAsString(Dados.Endereco);
    novo->ParamByName("CIDADE")->SetAsInteger(Dados.IDCidade);
    novo->ParamByName("BAIRRO")->SetAsString(Dados.Bairro);
    novo->ExecSQL();
}

int TF_CEP::Pesquisa() {
    if (ShowModal() != ui::mrOk || CDS->IsEmpty()) return -2;
    return Consulta(CDS->FieldByName("Cep")->AsString());
}

void TF_CEP::B_LocalizaClick(ui::Component*) {
    auto resposta = Servico(configuracao_).ConsultaEndereco(configuracao_.hashAut, edtEnd->Text(), edtBairro->Text(),
                                                            edtMunic->Text(), edtUf->Text(),
                                                            static_cast<std::int32_t>(spnLimite->AsInteger()),
                                                            configuracao_.info);
    CDS->EmptyTable();
    for (const ct::Objeto* e : Enderecos(resposta))
        CDS->AppendRecord({db::Value(ComTraco(e->Texto("cep"))), db::Value(e->Texto("endereco")),
                           db::Value(e->Texto("bairro")), db::Value(e->Texto("nome_munic")), db::Value(e->Texto("uf"))});
    CDS->First();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
}

void TF_CEP::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_CEP::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void TF_CEP::cxGrid1DBTableView1DblClick(ui::Component*) { B_OK->Click(); }
void TF_CEP::Pesquisar1Click(ui::Component*) { B_Localiza->Click(); }
void TF_CEP::OK1Click(ui::Component*) { B_OK->Click(); }
void TF_CEP::Cancela1Click(ui::Component*) { B_Cancela->Click(); }
