#pragma once
// The documents (NF-e, CT-e) suppliers issued to the company, as the "Importação XML" tab of the
// purchase-invoice list works them: the list and its colours, the ticks, the document manager's
// parameters, the forced download of their XML, the recipient's manifestation and the hand-over
// of a document to the import window. Each routine writes its lines to the tab's log; a
// refusal is a red line and writes nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace db {
class DataSet;
}

namespace recebidos {

enum class Cor { Preto, Azul, Verde, Roxo, Vermelho, Fucsia };

struct LinhaLog {
    std::string texto;
    Cor cor = Cor::Preto;
};

// The tab's log: lines in their colours, plain. `aoRegistrar` lets a window repaint after each
// line of a long run.
class LogRecebidos {
public:
    void Registra(std::string texto, Cor cor);
    void Limpa() {
        linhas_.clear();
        if (aoLimpar) aoLimpar();
    }
    const std::vector<LinhaLog>& Linhas() const { return linhas_; }
    std::function<void(const LinhaLog&)> aoRegistrar;
    std::function<void()> aoLimpar;

private:
    std::vector<LinhaLog> linhas_;
};

struct DocumentoRecebido {
    int check = 0;
    std::int64_t id = 0;
    std::string chave, situacao, serie;
    std::int64_t nnf = 0;
    std::string cnpj, nomeEmitente;
    std::optional<core::Currency> valorTotal;
    core::TDateTime dtEmissao = 0;
    std::string especie;               // "NFE" or "CTE"
    std::string xml = "Não";           // "Sim" once downloaded
    std::string evento, mdeDescricao;  // latest manifestation event
    std::string mde = "Não";           // "Não", "Sim" or "Sim/Confirmado"
    std::string xmlInvalido = "N";     // 'S' or 'N'
    std::string confirmada = "N";      // cienciaoperacao_confirmada
    std::optional<std::int64_t> codigoClienteFornecedor;
    std::string multiCte = "Não";
};

// Which legend label gives a row its colour.
enum class Legenda { Nenhuma, Pendente, Manifestado, ManifestadoConfirmado, OperacaoNaoRealizada, XmlBaixado };

struct Desenho {
    Legenda legenda = Legenda::Nenhuma;  // Nenhuma: black
    bool riscado = false;                // a document not authorised
};

Desenho DesenhoDocumento(const DocumentoRecebido& d);
// The legend's caption and colour of each label.
const char* TextoLegenda(Legenda l);
Cor CorLegenda(Legenda l);

// The company's documents issued within the period (any date when `semFiltroData`) that are no
// purchase invoice yet, newest row first.
std::vector<DocumentoRecebido> ListaDocumentosRecebidos(std::int64_t empresa, core::TDateTime inicial,
                                                        core::TDateTime final, bool semFiltroData);

// One row of the list's statement (Q_ImportaXML, CHECK_DOC its tick), as a window's cached list
// holds it.
DocumentoRecebido LeDocumentoRecebido(db::DataSet& q);
// The service value of a CT-e's stored XML, for a row the distribution gave no total.
std::optional<core::Currency> ValorCTeArmazenado(const std::string& chave);

void MarcaTodosDocumentos(std::vector<DocumentoRecebido>& docs, int valor);
void InverteSelecaoDocumentos(std::vector<DocumentoRecebido>& docs);
int QuantidadeDocumentosSelecionados(const std::vector<DocumentoRecebido>& docs);
int QuantidadeAutorizadasSelecionadas(const std::vector<DocumentoRecebido>& docs);
// After the tick of row `atual` changed: a tick that mixes NF-e and CT-e is refused in red and
// taken off that row. Returns whether the tick stays.
bool VerificaEspecieSelecionada(std::vector<DocumentoRecebido>& docs, std::size_t atual, LogRecebidos& log);

struct ParametrosGerenciador {
    std::string host, porta, grupo, usuario, senha, delimitador, cnpj, uf;
    std::string serverUrl;
};

// Reads the company's document-manager parameters; every missing one is a red line, and any
// missing raises "Atenção! Host não configurado para CNPJ ..." after them.
ParametrosGerenciador ConectaGerenciador(std::int64_t empresa, LogRecebidos& log);

// The forced download of the ticked authorised documents' XML. Returns whether at least one
// XML arrived.
bool ForcaDownload(std::int64_t empresa, const std::vector<DocumentoRecebido>& docs, LogRecebidos& log);

// The manifestation events of the dialog's list, by item.
struct EventoManifesto {
    const char* texto;
    const char* tipo;
};
const std::vector<EventoManifesto>& EventosManifesto();
// The dialog's events for a batch of this kind: four for NF-e, "Desacordo" alone for CT-e.
std::vector<int> EventosOferecidos(const std::string& especie);
// The keys of the ticked rows in their order, whatever their situation; empty (and a red line)
// when there are none or more than 50.
std::vector<std::string> ChavesParaManifestar(const std::vector<DocumentoRecebido>& docs, LogRecebidos& log);
// Sends event `item` for each key, logging the authority's answer of each.
void EnviaManifestacao(std::int64_t empresa, const std::vector<std::string>& chaves, const std::string& especie,
                       int item, const std::string& justificativa, LogRecebidos& log);

// Whether a text is all decimal digits (and not empty): what a key or a CNPJ must be before it
// goes into a path or a store's condition.
bool SoDigitos(const std::string& s);

// The layout version of a stored XML ("" when none is found).
std::string VersaoXml(const std::string& texto, const std::string& especie);

// What the import window gets for one document.
struct Entrega {
    std::int64_t empresa = 0;
    std::string chave, especie, xml, ufEmpresa;
    std::int64_t fornecedor = 0;
};
using AbreImportacao = std::function<void(const Entrega&)>;

// One document checked and handed to `abre`; a refusal is its red line and returns false.
bool ImportaDocumento(std::int64_t empresa, const std::string& chave, const std::string& especie, LogRecebidos& log,
                      const AbreImportacao& abre);
// "&Gerar Nota Entrada": the ticked authorised documents one by one. Returns false when the run
// stopped at a refusal (the tab then keeps its log and does not search again).
bool GeraNotasEntrada(std::int64_t empresa, const std::vector<DocumentoRecebido>& docs, LogRecebidos& log,
                      const AbreImportacao& abre);

}  // namespace recebidos
