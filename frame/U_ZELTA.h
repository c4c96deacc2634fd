#pragma once
#include "platform/db/Parameter.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>

class QWidget;

namespace zelta::db {
class DataSet;
class Query;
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

} // namespace zelta
