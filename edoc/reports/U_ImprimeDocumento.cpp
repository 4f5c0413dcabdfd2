#include "edoc/reports/U_ImprimeDocumento.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "edoc/reports/ModeloTexto.h"
#include "edoc/reports/U_ImprimeDocumento.sql.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Make.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"
#include "shell/forms/FiltroSeams.h"

TF_ImprimeDocumento* F_ImprimeDocumento = nullptr;

namespace {

const char* kAdvertencia = ".:: Advertência ::.";

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "LISTA DE VALORES" in any case; "NUMÉRICO" upper-cased keeps its accent as typed.
std::string TipoDe(const std::string& tipo) { return core::UpperCase(core::Trim(tipo)); }

bool Executavel(const std::filesystem::path& p) { return ::access(p.c_str(), X_OK) == 0; }

}  // namespace

TF_ImprimeDocumento::TF_ImprimeDocumento(ui::Component* AOwner) : TF_Print_Form5(AOwner) {
    CriaComponentes(this);
}

TF_ImprimeDocumento::~TF_ImprimeDocumento() { RemoveComponentes(); }

std::string TF_ImprimeDocumento::Software() {
    // The office suite is looked for on the path, never through a shell.
    const char* path = std::getenv("PATH");
    std::string caminhos = path ? path : "";
    std::size_t inicio = 0;
    while (inicio <= caminhos.size()) {
        std::size_t fim = caminhos.find(':', inicio);
        const std::string dir = caminhos.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (!dir.empty())
            for (const char* nome : {"soffice", "libreoffice"})
                if (Executavel(std::filesystem::path(dir) / nome)) return "OPENOFFICE";
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    return "NENHUM";
}

std::int64_t TF_ImprimeDocumento::ModeloAtual() const {
    std::int64_t id = 0;
    return core::TryStrToInt64(core::Trim(edtDocumento->Text()), id) ? id : 0;
}

std::vector<std::string> TF_ImprimeDocumento::NomesNoPainel() const {
    std::vector<std::string> nomes;
    for (const Parametro& p : parametros_)
        if (p.controle) nomes.push_back(p.nome);
    return nomes;
}

TF_ImprimeDocumento::Parametro* TF_ImprimeDocumento::ParametroDe(const std::string& nome) {
    for (Parametro& p : parametros_)
        if (Upper(p.nome) == Upper(nome)) return &p;
    return nullptr;
}

void TF_ImprimeDocumento::LimpaPainel() {
    for (Parametro& p : parametros_)
        if (p.controle) ui::Free(p.controle);
    for (ui::Component* c : painelRotulos_) ui::Free(c);
    painelRotulos_.clear();
    parametros_.clear();
    SetHeight(145);
}

void TF_ImprimeDocumento::ConstroiPainel(std::int64_t id) {
    auto q = NovaQuery(U_ImprimeDocumento_sql::Q_Parametros);
    q->ParamByName("ID_MODELO_DOCUMENTO")->SetAsInteger(id);
    q->Open();
    int topo = 20;
    for (q->First(); !q->Eof(); q->Next()) {
        Parametro p;
        p.nome = core::Trim(q->FieldByName("NOME")->AsString());
        p.label = q->FieldByName("LABEL")->AsString();
        p.tipo = q->FieldByName("TIPO")->AsString();
        p.valorDefault = q->FieldByName("VALOR_DEFAULT")->AsString();
        p.ordem = int(q->FieldByName("ORDEM")->AsInteger());
        p.interno = q->FieldByName("PARAMETRO_INTERNO")->AsInteger() != 0;
        if (!p.interno) {
            const int largura = q->FieldByName("TAMANHO")->IsNull() ? 150 : int(q->FieldByName("TAMANHO")->AsInteger());
            auto* rotulo = ui::Make<ui::Label>(this, "lbl" + p.nome, gbParametros, p.label, {4, topo + 3, 96, 15});
            rotulo->SetAlignment(ui::TAlignment::taRightJustify);
            painelRotulos_.push_back(rotulo);
            const std::string tipo = TipoDe(p.tipo);
            if (tipo == "CARACTER" || tipo == "NUMÉRICO" || tipo == "NUMERICO") {
                auto* e = ui::Make<ui::Edit>(this, p.nome, gbParametros, {104, topo, largura, 23});
                e->SetText(p.valorDefault);
                e->SetTag(p.ordem);
                p.controle = e;
            } else if (tipo == "DATA") {
                auto* d = ui::Make<ui::DateEdit>(this, p.nome, gbParametros, {104, topo, largura, 23});
                d->SetDate(core::Date());
                d->SetTag(p.ordem);
                p.controle = d;
            } else if (tipo == "LISTA DE VALORES") {
                auto* m = ui::Make<ui::Memo>(this, p.nome, gbParametros, {104, topo, largura, 50});
                m->SetTag(p.ordem);
                m->SetScrollBars(ui::TScrollStyle::ssVertical);
                m->SetHint("Pressione Ctrl+ENTER para adicionar itens");
                p.controle = m;
                topo += 25;
                SetHeight(Height() + 28);
            }
            topo += 25;
            SetHeight(Height() + 25);
        }
        parametros_.push_back(std::move(p));
    }
}

void TF_ImprimeDocumento::edtDocumentoExit(ui::Component*) {
    const std::string texto = edtDocumento->Text();
    if (texto == antigoDocumento_) return;
    RemoveComponentes();
    antigoDocumento_ = texto;
    LimpaPainel();
    lblDocumento->SetCaption("<Nenhum>");
    if (core::Trim(texto).empty()) return;
    // The code is bound as a number: a text that is not one finds no model.
    auto q = NovaQuery(U_ImprimeDocumento_sql::Q_Modelo);
    q->ParamByName("ID_MODELO_DOCUMENTO")->SetAsInteger(ModeloAtual());
    q->Open();
    if (q->IsEmpty()) core::ShowAndAbort("Atenção! Documento não localizado. Por favor verifique.");
    lblDocumento->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    ConstroiPainel(ModeloAtual());
}

void TF_ImprimeDocumento::btnDocumentoClick(ui::Component* Sender) {
    if (edtDocumento->CanFocus()) edtDocumento->SetFocus();
    forms::PesquisaPedido pedido;
    for (const std::string& linha : U_ImprimeDocumento_sql::Q_PesquisaModelos) pedido.SQL += linha + "\n";
    db::Value escolhido = forms::RunPesquisa(pedido);
    if (escolhido.IsNull()) return;
    edtDocumento->SetText(escolhido.IsInteger() ? std::to_string(escolhido.Integer())
                                                : core::FloatToStr(escolhido.IsFloat() ? escolhido.Float() : 0));
    edtDocumentoExit(Sender);
}

void TF_ImprimeDocumento::RemoveComponentes() {
    pipelines_.Clear();
    consultas_.clear();
}

void TF_ImprimeDocumento::PreparaConsultas(std::int64_t id) {
    RemoveComponentes();
    auto q = NovaQuery(U_ImprimeDocumento_sql::Q_Consultas);
    q->ParamByName("ID_MODELO_DOCUMENTO")->SetAsInteger(id);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        Consulta c;
        c.nome = core::Trim(q->FieldByName("NOME")->AsString());
        c.id = q->FieldByName("ID_MODELO_DOCUMENTO_QUERY")->AsInteger();
        c.master = q->FieldByName("ID_QUERY_MASTER")->AsInteger();
        c.query = NovaQuery({q->FieldByName("COMANDO_SQL")->AsString()});
        db::Params& params = c.query->Params();
        for (int i = 0; i < params.Count(); ++i) {
            db::Param* bind = params[i];
            Parametro* p = ParametroDe(bind->Name());
            if (!p) continue;
            const std::string tipo = TipoDe(p->tipo);
            bind->SetDataType(tipo == "DATA" ? db::FieldType::DateTime
                              : (tipo == "NUMÉRICO" || tipo == "NUMERICO") ? db::FieldType::Float
                                                                            : db::FieldType::String);
            if (!p->interno) bind->SetAsString(p->valorDefault);
        }
        consultas_.push_back(std::move(c));
    }
    for (Consulta& c : consultas_) pipelines_.Add("RBpp_" + c.nome, c.query.get());
}

void TF_ImprimeDocumento::PreencheParametros() {
    for (Consulta& c : consultas_) {
        db::Params& params = c.query->Params();
        for (int i = 0; i < params.Count(); ++i) {
            db::Param* bind = params[i];
            Parametro* p = ParametroDe(bind->Name());
            if (!p || !p->controle) continue;
            if (auto* d = dynamic_cast<ui::DateEdit*>(p->controle)) bind->SetAsDateTime(d->Date());
            else if (auto* m = dynamic_cast<ui::Memo*>(p->controle)) bind->SetAsString(m->Text());
            else if (auto* e = dynamic_cast<ui::Edit*>(p->controle)) {
                const std::string texto = e->Text();
                // A parameter the statement declares Float takes an amount; keys are Integer.
                double valor = 0;
                if (bind->DataType() == db::FieldType::Float && core::TryStrToFloat(core::Trim(texto), valor))
                    bind->SetAsFloat(valor);
                else bind->SetAsString(texto);
            }
        }
    }
    // The lines of a list reach the queries through the key list keyed by the input's order.
    for (Parametro& p : parametros_)
        if (auto* m = dynamic_cast<ui::Memo*>(p.controle)) {
            LimpaClausulaIn(p.ordem);
            for (int i = 0; i < m->Lines().Count(); ++i) {
                const std::string linha = core::Trim(m->Lines()[i]);
                if (!linha.empty()) InsereClausulaIn(p.ordem, Variant(linha));
            }
        }
}

void TF_ImprimeDocumento::AtribuiParametros(const Parametros& params) {
    for (const auto& [nome, valor] : params) {
        Parametro* p = ParametroDe(nome);
        if (!p || !p->controle) continue;
        if (auto* d = dynamic_cast<ui::DateEdit*>(p->controle)) d->SetDate(core::StrToDate(valor));
        else if (auto* m = dynamic_cast<ui::Memo*>(p->controle)) m->SetText(valor);
        else if (auto* e = dynamic_cast<ui::Edit*>(p->controle)) e->SetText(valor);
    }
}

void TF_ImprimeDocumento::Executa(bool visualiza) {
    struct Remove {
        TF_ImprimeDocumento& f;
        ~Remove() { f.RemoveComponentes(); }
    } remove{*this};
    if (core::Trim(edtDocumento->Text()).empty()) {
        ui::MessageDlgCaption(kAdvertencia, "Informe um modelo antes !!!", ui::mtWarning, {ui::mbOK}, ui::mbOK);
        return;
    }
    auto modelo = NovaQuery(U_ImprimeDocumento_sql::Q_Modelo);
    modelo->ParamByName("ID_MODELO_DOCUMENTO")->SetAsInteger(ModeloAtual());
    modelo->Open();
    if (modelo->IsEmpty()) {
        ui::MessageDlgCaption(kAdvertencia, "Problemas ao buscar o modelo. Verifique o cadastro de modelos!", ui::mtError,
                              {ui::mbOK}, ui::mbOK);
        return;
    }
    const std::string tipo = core::Trim(modelo->FieldByName("TIPO")->AsString());
    if (tipo == "R") {
        PreparaConsultas(ModeloAtual());
        PreencheParametros();
        // Masters first: a detail's bind variables named after its master's columns take
        // the master's row, again at every row the report walks.
        for (Consulta& c : consultas_) {
            if (c.master == 0) {
                c.query->Open();
                continue;
            }
            Consulta* master = nullptr;
            for (Consulta& m : consultas_)
                if (m.id == c.master) master = &m;
            auto abre = [detalhe = c.query.get(), master] {
                detalhe->Close();
                if (master && master->query->Active())
                    for (int i = 0; i < detalhe->Params().Count(); ++i)
                        if (db::Field* f = master->query->FindField(detalhe->Params()[i]->Name()))
                            detalhe->Params()[i]->SetValue(f->Value());
                detalhe->Open();
            };
            abre();
            if (master) {
                auto anterior = master->query->AfterScroll;
                master->query->AfterScroll = [anterior, abre](db::DataSet* d) {
                    if (anterior) anterior(d);
                    try {
                        abre();
                    } catch (...) {
                        // A detail that cannot open leaves its band empty.
                    }
                };
            }
        }
        const db::Blob bytes = modelo->FieldByName("MODELO")->AsBytes();
        auto report = print::report::LoadReport(std::string(bytes.begin(), bytes.end()),
                                                modelo->FieldByName("DESCRICAO")->AsString(), pipelines_);
        if (visualiza) MostraPreview(report.get());
        else report->Print(sink_);
        return;
    }
    if (Software() == "NENHUM") {
        ui::MessageDlgCaption(kAdvertencia,
                              "Não existe nenhum Software necessário para visualizar o documento!\rVerifique a "
                              "instalação do Microsoft Office ou OpenOffice",
                              ui::mtError, {ui::mbOK}, ui::mbOK);
        return;
    }
    ExecutaTexto(*modelo, visualiza);
}

void TF_ImprimeDocumento::ExecutaTexto(db::Query& modelo, bool visualiza) {
    const std::string descricao = modelo.FieldByName("DESCRICAO")->AsString();
    // The copies go to the process's private folder under the model's file name alone.
    std::string arquivo = std::filesystem::path(core::Trim(nomeArquivo_.empty()
                                                               ? modelo.FieldByName("NOME_ARQUIVO")->AsString()
                                                               : nomeArquivo_))
                              .filename()
                              .string();
    if (arquivo.empty() || arquivo == "." || arquivo == "..") arquivo = "documento.docx";
    const std::filesystem::path nome(arquivo);
    const db::Blob bytes = modelo.FieldByName("MODELO")->AsBytes();
    const std::string documento(bytes.begin(), bytes.end());
    std::vector<std::string> copias;
    try {
        PreparaConsultas(ModeloAtual());
        PreencheParametros();
        bool temMaster = false;
        for (Consulta& c : consultas_) {
            if (c.master != 0) continue;
            temMaster = true;
            c.query->Open();
            for (c.query->First(); !c.query->Eof(); c.query->Next()) {
                modelo_texto::Valores valores;
                for (int i = 0; i < c.query->FieldCount(); ++i) {
                    db::Field* f = c.query->Fields(i);
                    valores.emplace_back(Upper(f->FieldName()), f->AsString());
                }
                copias.push_back(modelo_texto::PreencheDocumento(documento, descricao, valores));
            }
        }
        // A model without a master query is its template as it stands.
        if (!temMaster) copias.push_back(modelo_texto::PreencheDocumento(documento, descricao, {}));
        ultimosArquivos_.clear();
        for (std::size_t i = 0; i < copias.size(); ++i) {
            const std::string stem =
                nome.stem().string() + (copias.size() > 1 ? "-" + std::to_string(i + 1) : std::string());
            const std::string extensao = nome.has_extension() ? nome.extension().string() : ".docx";
            ultimosArquivos_.push_back(print::WritePrivateFile(stem, extensao, copias[i]));
        }
        for (const std::string& f : ultimosArquivos_) {
            if (visualiza) modelo_texto::VisualizaNoOffice(f);
            else modelo_texto::ImprimeComOffice(f, descricao, sink_);
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlgCaption(kAdvertencia, e.what(), ui::mtWarning, {ui::mbOK}, ui::mbOK);
        return;
    }
    if (avisaConclusao_)
        ui::MessageDlgCaption(".:: Aviso ::.", "Processo Concluído!", ui::mtInformation, {ui::mbOK}, ui::mbOK);
}

void TF_ImprimeDocumento::B_VisualizaClick(ui::Component* Sender) { Executa(Sender == B_Visualiza); }

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(const Parametros& params, std::int64_t id) {
    edtDocumento->SetText(core::FloatToStr(id));
    edtDocumentoExit(edtDocumento);
    AtribuiParametros(params);
    Executa(true);
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(const Parametros& params, std::int64_t id) {
    edtDocumento->SetText(core::FloatToStr(id));
    edtDocumentoExit(edtDocumento);
    AtribuiParametros(params);
    Executa(false);
}
