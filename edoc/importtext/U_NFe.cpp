// The NF-e import text run: the notes of key list 1 as one text file for the outside
// emitter, each note's text kept in the database, the notes not written listed.
#include "edoc/importtext/U_NFe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>

#include "edoc/importtext/U_NFe.sql.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

TF_NFe* F_NFe = nullptr;

namespace {

constexpr std::size_t kMaxObservacoes = 4344;

// A database step: its failure ends the run with the step's phrase before the message.
template <class F>
void Passo(const char* frase, F&& passo) {
    try {
        passo();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(std::string(frase) + e.what());
    }
}

std::string Apara(const std::string& t) {
    std::size_t a = t.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}

std::string SoDigitos(const std::string& t) {
    std::string d;
    for (char c : t)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// The first n characters (not bytes) of a text.
std::string Primeiros(const std::string& t, std::size_t n) {
    if (core::CodePointCount(t) <= n) return t;
    return t.substr(0, core::ByteOffsetOf(t, n));
}

// The current row of a query as text by column name.
nfetexto::Linha LinhaAtual(db::Query& q) {
    nfetexto::Linha l;
    for (int i = 0; i < q.FieldCount(); ++i) {
        db::Field* f = q.Fields(i);
        l.Define(f->FieldName(), f->IsNull() ? std::string() : f->AsString());
    }
    return l;
}

void Negrito(ui::Label* l, bool negrito) { l->SetFontStyle(negrito ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0)); }

bool Saida(const std::string& tpnf) { return tpnf == "F" || tpnf == "A" || tpnf == "DE"; }

}  // namespace

TF_NFe::TF_NFe(ui::Component* AOwner) : ui::Form(AOwner) {
    CriaComponentes(this);
    Q_NF = NovaQuery(this, "Q_NF");
    Q_NFItem = NovaQuery(this, "Q_NFItem");
    Q_infCpl = NovaQuery(this, "Q_infCpl", U_NFe_sql::Q_infCpl);
    Q_Titulo = NovaQuery(this, "Q_Titulo", U_NFe_sql::Q_Titulo);
    Q_Relatorio = NovaQuery(this, "Q_Relatorio", U_NFe_sql::Q_Relatorio);
    CriaRelatorio();
}

std::string TF_NFe::NomeArquivo(long long menor, long long maior, const std::string& usuario,
                                const std::string& dataHora, const std::string& sufixo) {
    auto limpa = [](const std::string& t) {
        std::string r;
        for (char c : t)
            if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos) r += c;
        return r;
    };
    return "NFe_" + std::to_string(menor) + "-" + std::to_string(maior) + "_" + limpa(usuario) + "_" + dataHora +
           limpa(sufixo) + ".txt";
}

std::string TF_NFe::EnderecoEmissor(const std::string& ip, const std::string& porta) {
    std::string host = Apara(ip), p = Apara(porta);
    if (host.empty() || host.size() > 253 || p.empty() || p.size() > 5) return "";
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return "";
    if (host.front() == '.' || host.front() == '-') return "";
    for (char c : p)
        if (c < '0' || c > '9') return "";
    int numero = std::stoi(p);
    if (numero < 1 || numero > 65535) return "";
    return "http://" + host + ":" + p + "/korva-nfe/";
}

TParametrosNFe TF_NFe::LeParametros() {
    TParametrosNFe p;
    Q_Parametros->Close();
    // A session without company reads no parameters: nothing is written.
    Variant empresa = EmpresaAtual();
    db::Param* codigo = Q_Parametros->ParamByName("CODIGO_EMPRESA");
    codigo->SetDataType(db::FieldType::Float);
    if (empresa.IsNull()) codigo->Clear();
    else codigo->SetAsInteger(empresa.AsInteger());
    Q_Parametros->Open();
    if (Q_Parametros->Eof()) return p;
    p.pasta = Q_Parametros->FieldByName("PASTA_DESTINO_NFE")->AsString();
    p.ambiente = static_cast<int>(Q_Parametros->FieldByName("IDENTIFICACAO_AMBIENTE_NFE")->AsInteger());
    p.ip = Q_Parametros->FieldByName("IP_NFE")->AsString();
    p.porta = Q_Parametros->FieldByName("PORTA_NFE")->AsString();
    p.tipoEmissor = static_cast<int>(Q_Parametros->FieldByName("TIPO_EMISSOR")->AsInteger());
    p.imprimeConferencia = static_cast<int>(Q_Parametros->FieldByName("IMPRIME_DANFE_CONFERENCIA")->AsInteger());
    return p;
}

// The first piece of infCpl: the installation's own plants (by CNPJ, setting
// [NFe] PlantasSIF, digits separated by ";") name the plant and its federal inspection
// number; a plant may carry a fixed legal name ([NFe] RazaoSocialSIF_<CNPJ digits>).
std::string TF_NFe::PecaSIF(db::Query& nf) {
    std::string sif = Apara(nf.FieldByName("SIF")->AsString());
    std::string cnpj = SoDigitos(nf.FieldByName("CNPJ_EMPRESA")->AsString());
    if (sif.empty() || cnpj.empty()) return "";
    ui::SettingsService& settings = ui::Application->Settings();
    std::string plantas = settings.ReadString("NFe", "PlantasSIF");
    bool dalista = false;
    std::size_t inicio = 0;
    while (inicio <= plantas.size()) {
        std::size_t fim = plantas.find(';', inicio);
        if (fim == std::string::npos) fim = plantas.size();
        if (SoDigitos(plantas.substr(inicio, fim - inicio)) == cnpj) dalista = true;
        inicio = fim + 1;
    }
    if (!dalista) return "";
    std::string nome = Apara(settings.ReadString("NFe", "RazaoSocialSIF_" + cnpj));
    if (nome.empty()) nome = nf.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString();
    return "MERCADORIA PRODUZIDA POR " + nome + " SIF " + sif + ". ";
}

std::string TF_NFe::ObservacoesExtras(db::Query& nf, const std::string& tpnf) {
    std::string obs;
    Passo(" - Erro ao selecionar as informações adicionais da nota: ", [&] {
        Q_infCpl->Close();
        Q_infCpl->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(nf.FieldByName("SEQUENCIAL_NOTA")->AsInteger());
        Q_infCpl->ParamByName("TPNF")->SetAsString(tpnf);
        Q_infCpl->Open();
        for (; !Q_infCpl->Eof(); Q_infCpl->Next()) obs += Q_infCpl->FieldByName("OBSERVACAO")->AsString() + " ";
    });
    return Primeiros(obs, kMaxObservacoes);
}

nfetexto::Nota TF_NFe::LeNota(db::Query& nf, const std::string& tpnf, long long nNF) {
    nfetexto::Nota nota;
    nota.tpnf = tpnf;
    nota.nNF = nNF;
    nota.cabecalho = LinhaAtual(nf);
    if (tpnf == "F") nota.cabecalho.Define("infCpl", PecaSIF(nf) + nota.cabecalho["infCpl"]);
    std::int64_t chave = nf.FieldByName("SEQUENCIAL_NOTA")->AsInteger();
    Passo(" - Erro ao selecionar os dados do(s) item(ns) da nota: ", [&] {
        Q_NFItem->Close();
        Q_NFItem->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(chave);
        Q_NFItem->Open();
        for (; !Q_NFItem->Eof(); Q_NFItem->Next()) nota.itens.push_back(LinhaAtual(*Q_NFItem));
    });
    if (tpnf == "F" || tpnf == "A") {
        Passo(" - Erro ao selecionar as informações do(s) título(s): ", [&] {
            Q_Titulo->Close();
            Q_Titulo->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(chave);
            Q_Titulo->ParamByName("NFAT")->SetAsString(std::to_string(nNF));
            Q_Titulo->Open();
            for (; !Q_Titulo->Eof(); Q_Titulo->Next()) nota.titulos.push_back(LinhaAtual(*Q_Titulo));
        });
    }
    return nota;
}

void TF_NFe::GravaTexto(const std::string& tpnf, long long chave, const std::string& texto) {
    Passo(" - Erro ao registro de log: ", [&] {
        auto q = NovaQuery(Saida(tpnf) ? U_NFe_sql::GravaTextoSaida : U_NFe_sql::GravaTextoEntrada);
        q->ParamByName("NFE")->SetAsMemo(texto);
        q->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(chave);
        q->ExecSQL();
    });
}

void TF_NFe::gerarNFe(const TNronf& nronf, int count, const std::string& tpnf, std::int64_t nfini, int funcaoEmissor) {
    ArquivoGerado.clear();
    NotasGeradas.clear();
    count = std::clamp(count, 0, 200);
    GaugeProgressao->SetMax(count);
    GaugeProgressao->SetPosition(0);
    lblBuscandoNFs->SetCaption(count < 2 ? "Buscando dados da Nota Fiscal" : "Buscando dados das Notas Fiscais");
    lblBuscandoNFs->SetVisible(false);
    lblMontandoNFe->SetVisible(false);
    lblGravandoNFe->SetVisible(false);

    const TParametrosNFe par = LeParametros();

    // The notes asked for, as the missing-notes dialog would name them.
    LimpaClausulaIn(1);
    std::vector<std::array<std::string, 4>> pedidas;
    auto busca = NovaQuery(Saida(tpnf) ? U_NFe_sql::Q_BuscaSaida : U_NFe_sql::Q_BuscaEntrada);
    for (int i = 1; i <= count; ++i) {
        InsereClausulaIn(1, Variant(nronf[i]));
        busca->Close();
        busca->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(nronf[i]);
        busca->Open();
        if (!busca->Eof())
            pedidas.push_back({std::to_string(nronf[i]), busca->FieldByName("NOTA")->AsString(),
                               busca->FieldByName("SERIE")->AsString(),
                               busca->FieldByName("DESTINATARIO")->AsString()});
    }

    // The load lists' outgoing invoices and the incoming supply notes have their queries.
    if (tpnf != "F" && tpnf != "ES")
        throw core::Exception("O tipo de nota \"" + tpnf + "\" não é gerado nesta versão.");
    Q_NF->Close();
    Q_NF->SQL().Clear();
    for (const std::string& l : tpnf == "F" ? U_NFe_sql::Q_NF_Faturamento : U_NFe_sql::Q_NF_EntradaSuprimento)
        Q_NF->SQL().Add(l);
    Q_NFItem->Close();
    Q_NFItem->SQL().Clear();
    for (const std::string& l : tpnf == "F" ? U_NFe_sql::Q_NFItem_Faturamento : U_NFe_sql::Q_NFItem_EntradaSuprimento)
        Q_NFItem->SQL().Add(l);
    lblBuscandoNFs->SetVisible(true);
    Negrito(lblBuscandoNFs, true);
    ui::Application->ProcessMessages();
    Passo(" - Erro ao selecionar os dados da(s) nota(s): ", [&] { Q_NF->Open(); });

    long long menor = 999999999, maior = 0;
    int geradas = 0;
    std::string buffer, romaneio;
    if (!Q_NF->Eof()) {
        if (funcaoEmissor == 1) {
            Show();
            Negrito(lblBuscandoNFs, false);
            lblMontandoNFe->SetVisible(true);
            Negrito(lblMontandoNFe, true);
        }
        LimpaClausulaIn(2);
        std::int64_t numero = nfini;
        for (; !Q_NF->Eof(); Q_NF->Next()) {
            InsereClausulaIn(2, Variant(Q_NF->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
            if (par.tipoEmissor == 1) continue;
            GaugeProgressao->StepBy(1);
            ++geradas;
            long long chave = Q_NF->FieldByName("SEQUENCIAL_NOTA")->AsInteger();
            NotasGeradas.push_back(chave);
            // Kinds with remarks of their own ("ES" has none beyond infCpl).
            std::string observacoes;
            if (tpnf == "F" || tpnf == "A" || tpnf == "DE" || tpnf == "FE" || tpnf == "DS")
                observacoes = ObservacoesExtras(*Q_NF, tpnf);
            long long nNF = Q_NF->FieldByName("nNF")->AsInteger();
            if (tpnf == "F" && nfini > -1 && par.ambiente == 2) nNF = numero++;
            if (par.tipoEmissor == 2) {
                menor = std::min(menor, nNF);
                maior = std::max(maior, nNF);
                nfetexto::Nota nota = LeNota(*Q_NF, tpnf, nNF);
                nota.observacoes = observacoes;
                std::string texto = RemoveAcentos(nfetexto::RegistrosNota(nota));
                GravaTexto(tpnf, chave, "NOTA FISCAL|1|\r" + texto);
                buffer += texto;
                if (tpnf == "F") romaneio = Q_NF->FieldByName("SEQUENCIAL_ROMANEIO")->AsString();
            }
            ui::Application->ProcessMessages();
        }
        Negrito(lblMontandoNFe, false);
        lblGravandoNFe->SetVisible(true);
        Negrito(lblGravandoNFe, true);
        if (par.tipoEmissor == 2) {
            std::string nome =
                NomeArquivo(menor, maior, UsuarioAtual(), core::FormatDateTime("ddmmyyyyhhnnss", DataHoraServidor()),
                            romaneio.empty() ? "" : "(Romaneio_" + romaneio + ")");
            std::string caminho = (std::filesystem::path(par.pasta) / nome).string();
            try {
                core::WriteWholeFile(
                    caminho, nfetexto::ParaWindows1252("NOTA FISCAL|" + std::to_string(geradas) + "|\r" + buffer));
            } catch (const std::exception& e) {
                throw core::Exception(" - Erro ao salvar o arquivo: " + nome + "\rVerifique se o caminho " + par.pasta +
                                      " está acessível.\r" + e.what());
            }
            ArquivoGerado = caminho;
            ui::MessageDlg("Arquivo " + nome + " gerado com sucesso!\rSalvo em: " + par.pasta, ui::mtInformation,
                           {ui::mbOK});
        }
        Negrito(lblGravandoNFe, false);
    }

    if (par.tipoEmissor == 2) {
        TMnota faltantes;
        for (const auto& p : pedidas) {
            bool gerada = std::any_of(NotasGeradas.begin(), NotasGeradas.end(),
                                      [&](long long g) { return std::to_string(g) == p[0]; });
            if (!gerada) faltantes.push_back({p[0], "Nota: " + p[1], "Série: " + p[2], "Destinatário: " + p[3]});
        }
        if (!faltantes.empty()) {
            std::unique_ptr<TF_NFe_Msg> msg(ui::CreateForm<TF_NFe_Msg>(ui::Application, F_NFe_Msg));
            msg->preencher_grid(faltantes, static_cast<int>(faltantes.size()));
            msg->ShowModal();
            F_NFe_Msg = nullptr;
        }
    }
    Close();

    if (funcaoEmissor == 1 && par.imprimeConferencia == 1) MostraConferencia();
    if (funcaoEmissor == 1 && par.tipoEmissor == 1 && par.imprimeConferencia == 1) {
        Q_Relatorio->Close();
        Q_Relatorio->Open();
        if (!Q_Relatorio->Eof() && ui::MessageDlg("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?",
                                                  ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
            std::string endereco = EnderecoEmissor(par.ip, par.porta);
            if (endereco.empty())
                ui::MessageDlg("O endereço do emissor de NF-e (" + par.ip + ":" + par.porta + ") não é válido.",
                               ui::mtWarning, {ui::mbOK});
            else ui::Application->Shell().OpenUrl(endereco);
        }
    }
    LimpaClausulaIn(2);
}
