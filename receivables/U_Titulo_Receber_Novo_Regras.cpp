// The receivable browse's dataset events: a new title's defaults, the save
// rules with their refusals, and the links of a saved title.
#include "frame/U_ZELTA.h"
#include "platform/db/MarkRows.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "receivables/NotaFaturadaAberta.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QComboBox>

namespace zelta {

namespace {

// Reads a single value from the application database. The fallback passed is a null QVariant, so
// callers test isNull() for "nothing found", or call toInt() and get 0, which the count and flag
// checks below treat as no.
QVariant valor(const QString& sql, db::Query::Binds p = {}) {
    return db::Query::scalar(sql, p, QVariant(), DataBaseName());
}

// Shows the message and then leaves by throwing Abort, so it never returns. Callers rely on that:
// the code after a refusal has no else branch and may assume the rule holds.
[[noreturn]] void recusa(const QString& msg, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(msg, tipo, ui::mbOK);
    throw Abort();
}

// Midnight of the given day. Dates written to the title go through here so that no time of day is
// stored with them.
QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

// Fills the defaults of a freshly inserted row. The title's key is drawn from the sequence now
// rather than at the post, because the advance check and the link statements need it; a row that
// is then cancelled leaves a gap in the numbering.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberNewRecord(db::DataSet& d) {
    d.fieldByName("SEQUENCIAL_TITULO_RECEBER")
        .setValue(
            valor(QStringLiteral("SELECT /*PRG #4049*/ ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL SEQUENCIAL FROM DUAL")));
    const int escolhida = DBLookupComboBox1 ? DBLookupComboBox1->currentData().toInt() : 0;
    // With no combo box, or none of its companies chosen, currentData() converts to 0 and the
    // current company is used. The same value goes to both company fields, and it also selects the
    // currency below.
    const QVariant empresa = escolhida != 0 ? QVariant(escolhida) : EmpresaAtual();
    d.fieldByName("CODIGO_EMPRESA").setValue(empresa);
    d.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(empresa);
    d.fieldByName("ORIGEM").setAsString(QStringLiteral("D"));
    d.fieldByName("MANUAL").setAsInteger(1);
    d.fieldByName("SITUACAO_APROVACAO").setAsString(QStringLiteral("P"));
    // Display columns are looked up with findField and tested, so a query without them still
    // works. The columns reached through fieldByName are taken for granted.
    if (db::Field* f = d.findField(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO")))
        f->setAsString(QStringLiteral("Pendente"));
    // The company's own currency, the installation's when the company has none.
    const QVariant indice =
        valor(QStringLiteral("SELECT CODIGO_INDICE FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
              {{QStringLiteral("E"), empresa}});
    // Both a missing company row and a company with an empty CODIGO_INDICE give null here, and
    // both fall back to the MOEDA_NACIONAL setting.
    d.fieldByName("CODIGO_INDICE")
        .setValue(indice.isNull() ? LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")) : indice);
    d.fieldByName("DATA_EMISSAO").setAsDateTime(dia(QDate::currentDate()));
    // The highest kind code serves as the default. MAX over an empty table yields null, and then
    // the kind and its description stay unset.
    const QVariant especie = valor(QStringLiteral("SELECT MAX(CODIGO_ESPECIE) FROM ZELTA_FIN.ESPECIE_TITULO"));
    if (!especie.isNull()) {
        d.fieldByName("CODIGO_ESPECIE").setValue(especie);
        if (db::Field* f = d.findField(QStringLiteral("DESCRICAO_ESPECIE_TITULO")))
            f->setValue(
                valor(QStringLiteral("SELECT MAX(DESCRICAO) FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C"),
                      {{QStringLiteral("C"), especie}}));
    }
    d.fieldByName("VALOR_FECHAMENTO_CAMBIO").setAsInteger(0);
    const QVariant cifra =
        valor(QStringLiteral("SELECT I.CIFRA FROM ZELTA_FIN.INDICE I, ZELTA.CONFIG_ZELTA C "
                             "WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL"));
    if (!cifra.isNull()) d.fieldByName("CIFRA_MOEDA_NACIONAL").setValue(cifra);
    d.fieldByName("NUMERO_TITULO_BANCO").setAsString(QStringLiteral("."));
    // The creator and creation time set here are also what RegrasGravacao copies into the approval
    // fields when those are still blank at the save.
    d.fieldByName("USUARIO_CRIACAO").setAsString(UsuarioAtual());
    d.fieldByName("DATA_CRIACAO").setAsDateTime(DataHoraServidor());
    // A title added for a billed invoice takes its company data from the invoice.
    if (!NotaFaturadaAberta() && !AdiantamentoFornecedorDetalhe && F_Titulo_Receber_Novo_Detalhe &&
        F_Titulo_Receber_Novo_Detalhe->isVisible())
        F_Titulo_Receber_Novo_Detalhe->DBEdit11Exit();
}

// Number of days an issue date may lie in the past. A missing parameter counts as 0, which
// habilitarDataEmissao reads as the feature being switched off.
int TF_Titulo_Receber_Novo::DiasEmissaoTituloAvulso() {
    const QVariant v = valor(QStringLiteral("SELECT VALOR_N FROM ZELTA_FIS.PARAMETRO_CONTABIL WHERE NOME = :N"),
                             {{QStringLiteral("N"), QStringLiteral("p$dias_emissao_titulo_avulso")}});
    return v.isNull() ? 0 : qint16(v.toInt());
}

// The issue date is open to change while inserting a title whose origin starts with D, and when
// the parameter grants at least one day. The parameter comes last in the chain, so the database is
// not asked for it on edits or for other origins.
bool TF_Titulo_Receber_Novo::habilitarDataEmissao(db::DataSet& DataSet) {
    return DataSet.state() == db::State::Insert && DataSet.fieldByName("ORIGEM").asString().startsWith(u'D') &&
           DiasEmissaoTituloAvulso() > 0;
}

// Accepts an issue date from today minus the allowed days up to today, both ends included. With 5
// days on the 20th, the 15th and the 20th pass, while the 14th and the 21st are turned down. An
// empty date is invalid and fails too. It shows its own message and returns false, leaving it to
// the caller to stop the save.
bool TF_Titulo_Receber_Novo::ValidaDataEmissao(db::DataSet& DataSet) {
    const QDate hoje = QDate::currentDate();
    const QDate primeiro = hoje.addDays(-DiasEmissaoTituloAvulso());
    const QDate emissao = DataSet.fieldByName("DATA_EMISSAO").asDateTime().date();
    if (emissao.isValid() && emissao >= primeiro && emissao <= hoje) return true;
    ui::Dialogs::messageBox(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") +
                                primeiro.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") +
                                hoje.toString(QStringLiteral("dd/MM/yyyy")),
                            QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

// The cost object the company asks for and, under the unified chart, the
// accounting account behind the cost account: its cost objects, its cost
// centre, and whether it is a posting account of the title's company.
void TF_Titulo_Receber_Novo::VerificaObjetoCusto(db::DataSet& d, bool unificado, bool inserindo) {
    const auto campo = [&d](const char* nome) -> db::Field& { return d.fieldByName(nome); };
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    const QVariant empenho = campo("CODIGO_EMPENHO").value();
    // A company with no row in PARAMETROS, or with a null flag, reads as 0, so the cost object is
    // not mandatory for it.
    const bool obrigatorio =
        valor(QStringLiteral("SELECT OBRIGATORIO_OBJETO_CUSTO FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
              {{QStringLiteral("E"), empresa}})
            .toInt() == 1;
    const bool semObjeto = campo("CODIGO_OBJETO_CUSTO").isNull() || campo("CODIGO_OBJETO_CUSTO").asString().isEmpty();
    // Without the unified chart the mandatory object is checked on insertion alone, so an older
    // title without one can still be edited. None of the account checks below apply.
    if (!unificado) {
        if (inserindo && obrigatorio && semObjeto) recusa(QStringLiteral("Objeto de Custo Obrigatório"), ui::mtError);
        return;
    }
    // The accounting account of the cost account, of the company or of one
    // whose branches name it.
    db::Query conta(DataBaseName(), QStringLiteral("Q_ContaContabil"));
    // Several accounts may match; the ordering makes the one with the lowest code the one used, so
    // repeated saves judge by the same account. A null cost account matches no row, which leaves
    // both counts below at 0.
    conta.open(
        QStringLiteral(
            "SELECT CC.CODIGO_CONTA_CONTABIL, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
            "       (SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
            "         WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO\n"
            "  FROM ZELTA_FIS.CONTA_CONTABIL CC\n"
            " WHERE CC.CONTA = :EMPENHO\n"
            "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN\n"
            "        (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
            " ORDER BY CC.CODIGO_CONTA_CONTABIL"),
        {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}});
    const QVariant contaContabil = conta.isEmpty() ? QVariant() : conta.fieldByName("CODIGO_CONTA_CONTABIL").value();
    const int objetos = conta.isEmpty() ? 0 : int(conta.fieldByName("POSSUI_OBJETO_CUSTO").asInteger());
    const int centro = conta.isEmpty() ? 0 : int(conta.fieldByName("POSSUI_CENTRO_CUSTO").asInteger());
    // An account with a list of cost objects accepts nothing outside that list. A missing object
    // fails as well, even on an edit or where the company does not make it mandatory: with 3
    // objects listed and none on the title, permitido is false and the second message appears. The
    // first message covers a new title in a company that requires the object.
    if (objetos >= 1) {
        if (inserindo && obrigatorio && semObjeto) recusa(QStringLiteral("Objeto de Custo Obrigatório"), ui::mtError);
        // The test on semObjeto comes first, so the query runs only with an object to look up. The
        // object must be on the account's list and also be active.
        const bool permitido =
            !semObjeto &&
            valor(QStringLiteral(
                      "SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, ZELTA_GER.OBJETO_CUSTO O\n"
                      " WHERE CO.CODIGO_CONTA_CONTABIL = :CONTA AND O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\n"
                      "   AND O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1"),
                  {{QStringLiteral("CONTA"), contaContabil},
                   {QStringLiteral("OBJETO"), campo("CODIGO_OBJETO_CUSTO").value()}})
                    .toInt() > 0;
        if (!permitido)
            recusa(
                QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                ui::mtError);
    }
    // An account without a cost centre keeps no cost object, so the field is emptied. This also
    // happens when no accounting account was found, including a title with no cost account. It
    // follows the list check, so an object not permitted is refused rather than silently dropped.
    if (centro == 0 && !campo("CODIGO_OBJETO_CUSTO").isNull()) campo("CODIGO_OBJETO_CUSTO").clear();
    if (empenho.isNull()) return;
    // The cost account must be active, have financial type 1, and match an accounting account that
    // has no child accounts. That account may belong to the title's company or to a company that
    // lists it as a branch, the same reach as the query above.
    const bool valida =
        valor(
            QStringLiteral(
                "SELECT COUNT(*) FROM ZELTA_GER.EMPENHO E, ZELTA_FIS.CONTA_CONTABIL CC\n"
                " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                "   AND CC.CONTA = E.CODIGO_EMPENHO\n"
                "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN\n"
                "        (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                "   AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
            {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}})
            .toInt() > 0;
    if (!valida)
        recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                              "É necessário configurá-la no cadastro de Plano de Contas! "),
               ui::mtError);
}

// Runs before a title is posted, unless the post is a mere selection. Each refusal throws Abort,
// which passes through Q_Titulo_ReceberBeforePost, so later steps do not run. Values already
// written to the row by earlier steps are not undone, and the next attempt computes them again.
void TF_Titulo_Receber_Novo::RegrasGravacao(db::DataSet& d) {
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    const bool inserindo = d.state() == db::State::Insert;
    const auto campo = [&d](const char* nome) -> db::Field& { return d.fieldByName(nome); };
    // The origin may have changed since the new-record defaults, so the manual flag is derived
    // again: 1 for origin D, 0 for any other. Edits leave the stored flag alone.
    if (inserindo) campo("MANUAL").setAsInteger(campo("ORIGEM").asString() == QLatin1String("D") ? 1 : 0);
    // Origin F can be inserted only while InsercaoFaturamento is set. Editing an existing title of
    // that origin is not stopped here.
    if (inserindo && !InsercaoFaturamento && campo("ORIGEM").asString() == QLatin1String("F"))
        recusa(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"), ui::mtInformation);
    const QVariant cliente = campo("CODIGO_CLIENTE").value();
    const QVariant empenho = campo("CODIGO_EMPENHO").value();
    // The title is described by its customer's name, or by its cost account's description when
    // there is no customer. It is rewritten at each save and cut to 40 characters, so a
    // 55-character name keeps its first 40.
    const QVariant nome =
        !cliente.isNull()
            ? valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                    {{QStringLiteral("C"), cliente}})
            : valor(QStringLiteral("SELECT DESCRICAO FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E"),
                    {{QStringLiteral("E"), empenho}});
    campo("DESCRICAO_TITULO").setValue(nome.toString().left(40));
    // Without a detail window the chart counts as not unified, so both the wording of the refusal
    // and VerificaObjetoCusto follow the simpler rules.
    const bool unificado = detalhe && detalhe->plano_contas_unificado == 1;
    // A title without a cost account is left to the title window's own checks.
    if (!empenho.isNull() &&
        valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_GER.EMPENHO E, ZELTA_GER.GRUPO_EMPENHO G "
                             "WHERE E.CODIGO_EMPENHO = :E AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
                             "AND G.TIPO IN ('R', 'I')"),
              {{QStringLiteral("E"), empenho}})
                .toInt() == 0)
        recusa(unificado ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não "
                                          "Operacionais' !")
                         : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não "
                                          "Operacionais' !"),
               ui::mtError);
    if (detalhe) detalhe->verifica_conta_contabil();
    VerificaObjetoCusto(d, unificado, inserindo);
    // The collection type follows the chosen collection kind at each save, replacing whatever the
    // field held. With no match it becomes null.
    campo("TIPO_COBRANCA")
        .setValue(valor(QStringLiteral("SELECT TIPO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :I"),
                        {{QStringLiteral("I"), campo("ID_ESPECIE_COBRANCA").value()}}));
    if (detalhe) {
        detalhe->ValidaContaCorrente();
        if (detalhe->pnlCorrespondente)
            detalhe->pnlCorrespondente->setVisible(!campo("SEQ_CONTA_CORRESPONDENTE").isNull());
    }
    VerificaAdiantamentoFornecedor(d);
    // Inactive parties: the customer, the issuer and the agent.
    const struct {
        // Column of the title that holds the party's code, and the key by which the loop decides
        // whether there is anything to check.
        const char* coluna;
        // Each statement must name its bind C and return the entity's id, because the loop runs
        // them all in the same way.
        const char* sql;
        // Word put into the refusal, so the user knows which of the parties is inactive.
        const char* papel;
    } partes[] = {
        {"CODIGO_CLIENTE", "SELECT ID_ENTIDADE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C", "Cliente"},
        {"CODIGO_CLIENTE_EMITENTE", "SELECT ID_ENTIDADE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C", "Emitente"},
        {"CODIGO_REPRESENTANTE", "SELECT ID_ENTIDADE FROM ZELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :C",
         "Agente"},
    };
    for (const auto& p : partes) {
        const QVariant codigo = campo(p.coluna).value();
        // Both null and 0 mean that the title has no such party.
        if (codigo.isNull() || codigo.toDouble() == 0) continue;
        const QVariant entidade = valor(QString::fromLatin1(p.sql), {{QStringLiteral("C"), codigo}});
        // A party whose entity id cannot be found passes; the refusal needs an entity that
        // EntidadeAtiva reports as 0.
        if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0)
            recusa(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de "
                                  "Entidades! ")
                       .arg(QString::fromLatin1(p.papel)),
                   ui::mtError);
    }
    if (habilitarDataEmissao(d)) {
        // ValidaDataEmissao has already told the user what is wrong, so Abort is thrown directly;
        // going through recusa would show a second message.
        if (!ValidaDataEmissao(d)) throw Abort();
        if (detalhe && detalhe->ZozazoDBDateTimeEdit1) detalhe->ZozazoDBDateTimeEdit1->setEnabled(false);
    }
    // Titles of any origin but F are approved by their creator at the creation time when no
    // approval is recorded. An approver or approval date already present is kept, and a blank
    // creator is not copied.
    if (campo("ORIGEM").asString() != QLatin1String("F")) {
        if (campo("USUARIO_APROVA").asString().trimmed().isEmpty() &&
            !campo("USUARIO_CRIACAO").asString().trimmed().isEmpty())
            campo("USUARIO_APROVA").setValue(campo("USUARIO_CRIACAO").value());
        if (campo("DATA_APROVA").isNull() && !campo("DATA_CRIACAO").isNull())
            campo("DATA_APROVA").setValue(campo("DATA_CRIACAO").value());
    }
    // The extended due date of the local company, read with bound values and
    // written with the row, so no title is saved with the day the database
    // would move.
    if (!campo("DATA_VENCIMENTO").isNull()) {
        // The extension is asked for the local company, falling back to the title's company when
        // no local one is set.
        const QVariant empresaLocal = campo("CODIGO_EMPRESA_LOCAL").isNull() ? campo("CODIGO_EMPRESA").value()
                                                                             : campo("CODIGO_EMPRESA_LOCAL").value();
        const QVariant prorrogado = valor(
            QStringLiteral("SELECT ZELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DATA) DATA_VENCIMENTO "
                           "FROM DUAL"),
            {{QStringLiteral("EMPRESA"), empresaLocal},
             {QStringLiteral("DATA"), dia(campo("DATA_VENCIMENTO").asDateTime().date())}});
        // The comparison is by day, so a result that differs only in its time of day does not
        // touch the field. If the title has the 14th and the function returns the 16th, the 16th
        // at midnight is stored.
        if (!prorrogado.isNull() && prorrogado.toDateTime().date() != campo("DATA_VENCIMENTO").asDateTime().date())
            campo("DATA_VENCIMENTO").setAsDateTime(dia(prorrogado.toDateTime().date()));
    }
}

// Rounds to the given number of places, with exact halves going to the even digit: at two places
// 10.125 becomes 10.12 and 10.135 becomes 10.14.
core::Decimal TF_Titulo_Receber_Novo::ArredondaCasas(int casas, const core::Decimal& valor) {
    return valor.rounded(casas, core::Rounding::HalfEven);
}

// A title that reimburses a supplier advance may not take the reimbursements,
// with what was already compensated on the advance, past its value (to the cent).
void TF_Titulo_Receber_Novo::VerificaAdiantamentoFornecedor(db::DataSet& d) {
    // For a new title this key was already assigned by the new-record defaults, so it can be used
    // before the row exists in the database.
    const QVariant titulo = d.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    const QVariant proprio =
        valor(QStringLiteral("SELECT MAX(ID_ADIANTAMENTO_FORNECEDOR) FROM ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
              {{QStringLiteral("T"), titulo}});
    // A link stored for this title wins over the value already in the member. Without one the
    // member stands, which lets a title not yet linked be checked against an advance set
    // beforehand. Zero or less means there is no advance to check.
    if (!proprio.isNull()) id_adiantamento_fornecedor = proprio.toDouble();
    if (id_adiantamento_fornecedor <= 0) return;
    db::Query a(DataBaseName(), QStringLiteral("Q_AdiantamentoFornecedor"));
    // The sum of the other titles leaves this one out. On an edit its stored value would otherwise
    // be counted together with the new value, which is taken from the row below.
    a.open(
        QStringLiteral(
            "SELECT A.VALOR VALOR_ADIANTAMENTO, A.DATA_CRIACAO,\n"
            "       NVL((SELECT SUM(V.VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA V\n"
            "             WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0) VALOR_PAGO,\n"
            "       NVL((SELECT SUM(T.VALOR) FROM ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO R, ZELTA_FIN.TITULO_RECEBER T\n"
            "             WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR\n"
            "               AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
            "               AND T.SEQUENCIAL_TITULO_RECEBER <> :TITULO), 0) TOTAL_TITULO\n"
            "  FROM ZELTA_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :ID"),
        {{QStringLiteral("TITULO"), titulo}, {QStringLiteral("ID"), id_adiantamento_fornecedor}});
    if (a.isEmpty()) return;
    // An empty value counts as zero, so the title itself adds nothing to the sum.
    const core::Decimal valorTitulo =
        d.fieldByName("VALOR").isNull() ? core::Decimal() : d.fieldByName("VALOR").asDecimal();
    const core::Decimal pago = a.fieldByName("VALOR_PAGO").asDecimal();
    const core::Decimal outros = a.fieldByName("TOTAL_TITULO").asDecimal();
    const core::Decimal adiantamento = a.fieldByName("VALOR_ADIANTAMENTO").asDecimal();
    // Reaching the advance exactly is allowed. With an advance of 1000.00, 300.00 compensated and
    // 500.00 in other titles, a title of 200.00 passes and one of 200.01 is refused. Rounding is
    // done on the finished sum, so fractions below a cent in the parts are added up first.
    if (ArredondaCasas(2, valorTitulo + pago + outros) <= ArredondaCasas(2, adiantamento)) return;
    const QString mascara = QStringLiteral("####0.00");
    const QDateTime criacao = a.fieldByName("DATA_CRIACAO").asDateTime();
    // The time is shown only when the advance has one other than midnight. Within this method the
    // name hides the dia() helper.
    const QString dia = criacao.time() == QTime(0, 0) ? criacao.toString(QStringLiteral("dd/MM/yyyy"))
                                                      : criacao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The reimbursement figure leaves out the compensated amount, which is shown separately. In a
    // case with 200.01 on the title, 500.00 in others and 300.00 compensated, it reads 700.01 and
    // 300.00.
    QString msg = QStringLiteral("A somatória dos ressarcimentos: ") +
                  core::formatFloat(mascara, valorTitulo + outros) + QStringLiteral(" com valor compensado :") +
                  core::formatFloat(mascara, pago) + QStringLiteral(", ultrapassa o valor do adiantamento:") +
                  core::formatFloat(mascara, adiantamento) + QStringLiteral(". Por Favor, verifique!");
    if (!telaAdiantamentoFornecedor)
        msg = QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ") + dia + u'.' + msg;
    recusa(msg, ui::mtWarning);
}

// Runs after a title has been posted, when there is a saved row to link to. Clearing the advance
// id first keeps the next title from being checked against this one's advance; a refused save does
// not get here, so its retry still has the id.
void TF_Titulo_Receber_Novo::VinculosTitulo(db::DataSet& d) {
    id_adiantamento_fornecedor = 0;
    const QVariant titulo = d.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    if (vSeqNotaSaida > 0) {
        db::Query q(DataBaseName(), QStringLiteral("Q_RelacionaTitulo"));
        // The update is tried first and the insert follows only if it touched no row, so saving
        // the same title again refreshes its link instead of adding another. With avulsa at 0 and
        // vSeqPedido at 812 the link gets order 812; with avulsa at 1 it gets null.
        q.sql().setText(
            QStringLiteral("BEGIN\n"
                           "  UPDATE ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :PEDIDO\n"
                           "   WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_TITULO_RECEBER = :TITULO;\n"
                           "  IF SQL%ROWCOUNT = 0 THEN\n"
                           "    INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,\n"
                           "           SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
                           "    VALUES (ZELTA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :TITULO, :PEDIDO, :NOTA);\n"
                           "  END IF;\n"
                           "END;"));
        // A stand-alone invoice's titles belong to no order.
        q.paramByName(QStringLiteral("PEDIDO"))
            .setValue(avulsa == 1 || vSeqPedido <= 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(vSeqPedido));
        q.paramByName(QStringLiteral("NOTA")).setAsFloat(vSeqNotaSaida);
        q.paramByName(QStringLiteral("TITULO")).setValue(titulo);
        q.execSql();
    }
    if (cte == 1 && id_cte > 0) {
        db::Query q(DataBaseName(), QStringLiteral("Q_CteTitulo"));
        // The update sets ID_CTE to the value it already has. Its purpose is the row count, which
        // tells whether the link exists and so whether the insert is needed.
        q.sql().setText(QStringLiteral(
            "BEGIN\n"
            "  UPDATE ZELTA_FIS.CTE_TITULO_RECEBER SET ID_CTE = :CTE\n"
            "   WHERE ID_CTE = :CTE AND SEQUENCIAL_TITULO_RECEBER = :TITULO;\n"
            "  IF SQL%ROWCOUNT = 0 THEN\n"
            "    INSERT INTO ZELTA_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER)\n"
            "    VALUES (ZELTA_FIS.SQ_CTE_TITULO_RECEBER.NEXTVAL, :CTE, :TITULO);\n"
            "  END IF;\n"
            "END;"));
        q.paramByName(QStringLiteral("CTE")).setAsFloat(id_cte);
        q.paramByName(QStringLiteral("TITULO")).setValue(titulo);
        q.execSql();
    }
    if (F_Titulo_Receber_Novo_Detalhe) {
        // The detail window's old values move on to the bank and account just saved, so they
        // describe the stored title and not the state before this save.
        F_Titulo_Receber_Novo_Detalhe->old_banco = d.fieldByName("CODIGO_BANCO").value();
        F_Titulo_Receber_Novo_Detalhe->old_conta = d.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value();
    }
}

// Whether the row's only change is the "Gerar" tick, which is no change of the title.
bool TF_Titulo_Receber_Novo::SoMarcacao(db::DataSet& d) {
    // An inserted row is never a mere selection, even if the tick is its only changed field, so
    // new titles go through the save rules.
    if (d.state() != db::State::Edit) return false;
    const db::Field* marca = d.findField(QStringLiteral("check"));
    if (!marca || marca->value() == marca->oldValue()) return false;
    // One other changed field is enough to make it a real edit. A tick changed together with VALOR
    // going from 100 to 120 returns false, and the title is saved under the full rules.
    for (const db::Field* f : d.fields())
        if (f->fieldName() != QLatin1String("check") && f->value() != f->oldValue()) return false;
    return true;
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(db::DataSet& d) {
    // A changed tick is a selection, whoever posts it.
    if (db::markingRows(d) || SoMarcacao(d)) vSelecao = true;
    // The decision is kept in marcando_ so that the after-post handler takes the same branch as
    // this one. vSelecao may also have been set before the post, and it then skips the rules just
    // the same.
    marcando_ = vSelecao;
    if (marcando_) return;
    RegrasGravacao(d);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(db::DataSet& d) {
    // The tick stays on the row shown and never reaches the database.
    if (marcando_) {
        // Committing the cached update drops the tick from the pending changes while the row keeps
        // showing it. While rows are being marked through db::markingRows, no commit is made here
        // for the single row.
        if (!db::markingRows(d)) Q_Titulo_Receber.commitUpdates();
    } else {
        VinculosTitulo(d);
    }
    // Both flags must be cleared after every post. One left set would make the next real save pass
    // as a selection, without its rules and links.
    marcando_ = false;
    vSelecao = false;
}

} // namespace zelta
