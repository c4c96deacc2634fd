#pragma once
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"
#include "platform/db/Parameter.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>

class QWidget;
class QAbstractButton;

namespace zelta::db {
class DataSet;
class Query;
}
namespace zelta::ui {
class DataGrid;
}

// Helper routines that talk to the database. Each one runs its statement on a
// temporary query bound to "Data_Base" (the data module's Database1) and keeps
// no state of its own.
namespace zelta {

// The name every query of the library finds its database by.
inline QString DataBaseName() { return QStringLiteral("Data_Base"); }

// The audit switch: off when the library loads, switched on by the list
// windows when they are created; the audit log writes nothing while it is off.
extern bool AuditoriaLigada;

// --- Session and identity ---------------------------------------------------

// The "NAME=value" lines the host left in ZELTA.ZELTA_SESSION (rows named
// "*BDE*..."), in N_VALUE order, with the prefix taken off; the rows are deleted.
QStringList LeParametrosSessaoBDE();
QDateTime DataHoraServidor();
QString UsuarioAtual();
int CodigoUsuarioAtual();
QString NomeBancoDados();
int EmpresaAtual();
// "<Todas>" for a code of 0 or less; the legal name in upper case, empty when unknown.
QString RazaoSocialEmpresa(double empresa);
QString RamoAtividadeEmpresa(double empresa);
// The current company's logo; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();
// The user's text for a server message; the message itself when the server has none.
QString TraduzMensagemErro(const QString& mensagem);
// Every action is permitted; rights are checked by the windows against the database.
bool TemPermissao(const QString& acao, const QString& janela);

// --- Lookups and configuration ----------------------------------------------

// `tabela` and `chave` are names (SCHEMA.TABLE, COLUMN); `coluna` and
// `condicao` are SQL written by the calling code, never text a clerk typed.
// The key value is bound as text in the client's formats. Null when no row.
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& chave,
                    const QString& condicao, const QVariant& valor);
// One IN OUT parameter per column of the row (typed like the column, its value
// the column's text, empty for null); nullptr when there is no row.
std::unique_ptr<db::ParameterList> BuscaRegistro(const QString& tabela, const QString& colunas,
                                                 const QString& chave, const QString& condicao,
                                                 const QVariant& valor);
// A column of the one-row ZELTA.CONFIG_ZELTA; null when the table is empty.
QVariant LeConfiguracao(const QString& coluna);
// Throws "Sequence <name> não existe!" on any failure of the statement.
double ProximoValorSequence(const QString& sequence);
bool RecursoIntegracaoHabilitado(const QString& integracao, const QString& recurso);

// --- Selection list ZELTA.CLAUSULA_IN ----------------------------------------

void LimpaClausulaIn(int chave);
// The value's type picks the column: numbers (not 64-bit integers, not
// booleans) go to NUMERO, dates to DATA, text to CARACTER; anything else
// raises "Tipo de dado inválido!" before any statement runs.
void InsereClausulaIn(int chave, const QVariant& valor);

// --- Audit and preferences ---------------------------------------------------

void GravaLogAuditoria(QString& texto, const QString& acao, const QString& janela);
// The check boxes inside `grupo`, at any depth, stored for the current database user.
void GravaPreferenciaUsuario(const QString& janela, QWidget* grupo);
void LePreferenciaUsuario(const QString& janela, QWidget* grupo);
// The temporary-files folder (the current user's own, inside the system's),
// ending in the path separator.
QString PastaTemporaria();

// --- Queries and SQL text ------------------------------------------------------

void AbreQuery(std::unique_ptr<db::Query>& query, const QString& sql);
void ReabreMantendoPosicao(db::DataSet& dataSet);
// Closes those of the window's queries that are open.
void FechaQuerys(std::initializer_list<db::DataSet*> queries);
bool RegistroAlterado(db::DataSet* query);
QString SubstituiTexto(const QString& texto, const QString& velho, const QString& novo);
void SubstituiTextoSQL(db::Query& query, const QString& velho, const QString& novo);
QString TextoEmUmaLinha(const QString& texto);
// Switches the optional blocks "/*name(I)*/ ... /*name(F)*/" of the query's SQL
// on or off; an inactive block is one comment with its colons doubled.
void AtivaBlocosSQL(db::Query& query, const QStringList& nomes, bool ativa);
QString AtivaBlocosSQL(const QString& sql, const QStringList& nomes, bool ativa);

// --- Controls (U_ZELTA_Controles.cpp) ---------------------------------------------
//
// The switching routines know the controls by kind,
// by class: plain edit (QLineEdit), DBEdit, other edits (text and plain-text
// editors), plain-text memo, DBMemo, push button, tool button, DBRadioGroup,
// check box, DBCheckBox, DateEdit, DBDateEdit, DBLookupComboBox,
// DBCurrencyEdit (the data-aware currency and calculator edit), DBComboBox
// and DataGrid. Any other widget is left alone. A data-aware control keeps
// its read-only state in its data link, so the dataset's own rules still apply.
// Containers (panels, group boxes, tab sheets, page controls, scroll areas)
// are walked; the inner parts of a known control or of Qt's own composite
// editors are not.

// Every control inside `container`, at any depth: plain and data-aware edits
// become read-only (disabling) or editable (enabling) and stay enabled; the
// other known kinds are disabled or enabled.
void HabilitaControles(QWidget* container, bool habilita);
// As HabilitaControles. Disabling first gives `tag` to every control that is
// enabled at that moment; enabling switches only the controls holding `tag`,
// so what was disabled before stays disabled.
void HabilitaControlesMarcados(QWidget* container, bool habilita, int tag);
// Editable look (mode 1) or read-only look (other modes) for a container:
// edit-like controls through HabilitaCampo, buttons, check boxes and radio
// groups enabled only in mode 1. A container with a single control inside
// counts as one control and is left as it is.
void HabilitaEdicao(QWidget* container, int modo);
// One edit-like control: mode 0 read-only (menu colour, no tab stop, except
// memos, which keep one; enabled state untouched), any other mode editable
// (enabled, tab stop, white). Controls of other kinds are left alone.
void HabilitaCampo(QWidget* controle, int modo);
void HabilitaComponente(QWidget* controle, bool habilita);
// Caption and font colour of a window's situation box, as the procedure
// ZELTA_NFE.DESCRICAO_SITUACAO_TELAS gives them for the screen code; `sp` is
// the window's query calling it (SITUACAO in out, COR_LABEL out).
void AplicaSituacaoTela(db::Query& sp, QAbstractButton* caixa, const QString& codigoTela);
// Places the visible controls of a tool bar left to right by tag (0, 1, 2...).
// On a ui::ToolBar (which lays its widgets out itself) they are put first
// in its row, in that order.
void OrganizaToolBar(QWidget* toolBar);
// Shows every tab sheet around the control, outermost first, and focuses
// each level that can take the focus, the control last.
void FocaControle(QWidget* controle);

// --- Files and desktop (U_ZELTA_Controles.cpp) ----------------------------------

// The spreadsheet name chosen in the save dialog; empty when cancelled or when
// the clerk refuses to replace an existing file.
QString EscolheArquivoExcel();
// Exports every row of the grid to the chosen file: ".xlsx" in the current
// spreadsheet format, ".xls" in the old one; any other extension raises
// "Extensão de arquivo não suportada!".
void ExportaGridExcel(ui::DataGrid* grid);
// Writes the grid's rows in the old (BIFF8) spreadsheet format.
void ExportaGridXLS(const ui::DataGrid& grid, const QString& arquivo);
// The desktop's program opens or prints the file (through print::printServices()).
// False when the file does not exist or the desktop refuses it.
bool AbreArquivo(const QString& arquivo);
bool ImprimeArquivo(const QString& arquivo);
// Joins the PDF files, in list order, into `nome` inside the temporary folder;
// answers the output path. `nome` must be a plain file name.
QString MesclaPDF(const QStringList& arquivos, const QString& nome);
// Whether the shared library can be loaded (it is unloaded again at once).
bool DLLDisponivel(const QString& biblioteca);
// The folder of the host program's executable, ending in the path separator.
QString PastaExecutavel();
// The file of the library (or program) this code is linked into.
QString CaminhoModulo();
// The folder of that file, ending in the path separator.
QString PastaModulo();
// The text with \ / : * ? " < > | each replaced by "-".
QString NomeArquivoValido(const QString& texto);
// The workstation's name in upper case: the remote session's client name
// (environment variable "ClientName") when it is usable, else the host name
// (at most 15 characters, the width stored for a workstation).
QString NomeEstacao();

// --- Fiscal and incoming-item rules (U_ZELTA_Fiscal.cpp) -------------------------

// Flag -1 (with a code) looks DIFERIMENTO of the tax situation up. Flag 1
// enables the edit (white); any other disables it, zeroes its field and paints
// it in the menu colour.
void HabilitaDiferimento(const QString& codigoSituacao, QWidget* editDiferimento, int diferimento);
// `tiposNatureza` is an SQL list of literals ("'E','S'" or "1,2"), spliced
// into the statement: anything else raises.
QVariant BuscaOperacaoSTDief(const QString& tiposNatureza, double valorImposto, double codigoNatureza);
// The divergences between a typed NF-e access key and the typed note; empty
// when everything matches. Without an issuer document only the key's check
// digit is tested.
QString ValidaChaveAcesso(const QString& chave, int uf, const QString& cnpjCpf, const QDate& dataEmissao,
                          int modelo, int serie, qint64 numero, const QString& segundoDocumento = QString());
// Puts the proration residue of the invoice's discount and expenses on the
// shares of the item when it is the invoice's highest-valued stored item.
void AjustaResiduoRateio(double& descontoItem, double& despesasItem, double notaEntrada, double itemEntrada,
                         double despesasNota, double descontoNota, double valorItem);
// The item's discount and expense shares, ICMS base and ICMS value. An invoice
// total of 0 with a discount or expenses to prorate raises a clear message.
void CalculaValoresItemEntrada(double& aliquota, double& reducao, double& base, double descontoNota,
                               double valorItem, double totalNota, double despesasNota, double frete,
                               double ipiBase, int tipoTributacao, int ajustaResiduo, double& descontoRateado,
                               double& despesasRateadas, double& valorImposto, int recalculaBase,
                               int calculaImposto, double notaEntrada, double itemEntrada, int semDescontoBase,
                               int baseMantida, double diferimento, double descontoItem, int modalidadeBase,
                               double valorPauta);
// The same on exact decimals (ids stay numbers): the import saves and the
// item forms compute with these; the double form above converts to it.
void CalculaValoresItemEntrada(core::Decimal& aliquota, core::Decimal& reducao, core::Decimal& base,
                               const core::Decimal& descontoNota, const core::Decimal& valorItem,
                               const core::Decimal& totalNota, const core::Decimal& despesasNota,
                               const core::Decimal& frete, const core::Decimal& ipiBase, int tipoTributacao,
                               int ajustaResiduo, core::Decimal& descontoRateado, core::Decimal& despesasRateadas,
                               core::Decimal& valorImposto, int recalculaBase, int calculaImposto, double notaEntrada,
                               double itemEntrada, int semDescontoBase, int baseMantida,
                               const core::Decimal& diferimento, const core::Decimal& descontoItem, int modalidadeBase,
                               const core::Decimal& valorPauta);
void AjustaResiduoRateio(core::Decimal& descontoItem, core::Decimal& despesasItem, double notaEntrada,
                         double itemEntrada, const core::Decimal& despesasNota, const core::Decimal& descontoNota);
bool TributacaoMonofasica(const QString& codigoSituacao);
int ProdutoTributacaoMonofasica(const QString& tipo, double produto);
QString UnidadeTributavelProduto(double produto);
int SomaIPIBaseICMS(const QString& codigoProduto, double categoriaPedido, double cliente);
bool CNPJValido(const QString& cnpj);
// Digits only, zero-padded, in the mask 99.999.999/9999-99 (CNPJ) or
// 999.999.999-99 (CPF); written back into the argument as well. A text
// without any digit raises the conversion error.
QString FormataCNPJ(QString& cnpj);
QString FormataCPF(QString& cpf);

// --- Receivable, payable, shipping and permission checks (U_ZELTA_Permissoes.cpp) -

bool VerificaHomologacaoBoleto(const QString& conta, bool mostraMensagem, double contaCorrente,
                               double especieCobranca);
bool PermiteImprimirBoleto(double tituloReceber);
bool PermiteImprimirBoletosNota(double notaSaida);
bool CategoriaPedidoAtiva(double categoriaPedido);
int EntidadeAtiva(double entidade);
// Returns when the user may issue CT-e; otherwise warns and raises the silent abort.
void VerificaPermissaoCTe();
// The reasons the weighing may not be used for the load, one a line; empty when it may.
QString ValidaPesagemRomaneio(double pesagem, double romaneio);
QString RegiaoUFCliente(double cliente);
int VerificaLiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuario, double empresa,
                                     double fornecedor, const QDate& vencimento);
QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador, const QString& formato,
                                   double empresa, int parcela);
// Reversible scrambling into hexadecimal pairs (mode "E") and back (mode "D");
// any other mode answers empty. The key is `prefixoChave` followed by the
// scrambling key of the settings (ChaveEmbaralhamento()).
QString EmbaralhaTexto(const QString& modo, const QString& texto, const QString& prefixoChave);
// The scrambling key: the value "Chave" under the user-settings key
// kChaveEmbaralhamentoRegistro, else the built-in default. Every library and
// workstation that reads another's snapshots must hold the same key.
QString ChaveEmbaralhamento();
extern const char* const kChaveEmbaralhamentoRegistro;

// --- Text helpers of this unit (U_ZELTA_Texto.cpp) ------------------------------

// The text without the characters ! : < > ? Ç ç.
QString RemoveCaracteresInvalidos(const QString& texto);
// Line breaks removed, then the text split at each separator.
QStringList SeparaTexto(const QString& texto, const QString& separador);
// Half up on the units: the integer part, plus one when the fraction is 0.5
// or more; negative values are cut toward zero.
core::Money ArredondaMoeda(core::Money valor);
QString NomeMes(int mes);
QVariant IIf(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

} // namespace zelta
