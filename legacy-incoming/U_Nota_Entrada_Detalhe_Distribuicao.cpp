// The "Distribuição Financeira" group of the Financeiro tab: the rows that
// spread the note's value over commitments, cost objects and accounts, their
// dialog, the rights that guard them, and the title buttons that wait for
// the distribution to match the note exactly.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "incoming/detail/FechamentoComissaoNota.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Custo.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

using core::Decimal;

namespace {

void informa(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK); }

// A refusal of the row's save: the message, the focus back on the dialog's edit, and the save stopped.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
    throw Abort();
}

} // namespace

void TF_Nota_Entrada_Detalhe::LigaDistribuicao() {
    Upd_DistribuicaoCusto.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (:ID_NOTA_ENTRADA_CUSTO, "
        ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)"));
    Upd_DistribuicaoCusto.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, "
        "CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, VALOR = :VALOR "
        "WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    Upd_DistribuicaoCusto.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    Q_DistribuicaoCusto.setCachedUpdates(true);
    Q_DistribuicaoCusto.setUpdateObject(&Upd_DistribuicaoCusto);
    Q_DistribuicaoCusto.setKeyFields(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"));
    Q_DistribuicaoCusto.afterInsert = [this](db::DataSet& ds) {
        ds.fieldByName("ID_NOTA_ENTRADA_CUSTO").setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA_CUSTO")));
        ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
        ds.fieldByName("ORIGEM").setAsString(QStringLiteral("M"));
        AbreTotalCusto();
        // What is still to distribute is proposed.
        if (!Q_Total_Custo.isEmpty()) ds.fieldByName("VALOR").setValue(Q_Total_Custo.fieldByName("A_DISTRIBUIR").value());
    };
    Q_DistribuicaoCusto.beforePost = [this](db::DataSet& ds) { Q_DistribuicaoCustoBeforePost(ds); };
    // Rows the items distributed are not deleted here.
    Q_DistribuicaoCusto.afterScroll = [this](db::DataSet& ds) {
        if (Situacao() == QLatin1String("F") || !b_ExcluiCusto) return;
        const db::Field* origem = ds.findField(QStringLiteral("ORIGEM"));
        b_ExcluiCusto->setEnabled(!ds.isEmpty() && origem && origem->asString() != QLatin1String("A"));
    };

    auto* botoes = new QHBoxLayout();
    b_AdicionaCusto = new ui::SpeedButton(QStringLiteral("b_AdicionaCusto"), QStringLiteral("Adiciona"), GrCusto);
    b_ModificaCusto = new ui::SpeedButton(QStringLiteral("b_ModificaCusto"), QStringLiteral("Modifica"), GrCusto);
    b_ExcluiCusto = new ui::SpeedButton(QStringLiteral("b_ExcluiCusto"), QStringLiteral("Exclui"), GrCusto);
    for (ui::SpeedButton* b : {b_AdicionaCusto, b_ModificaCusto, b_ExcluiCusto}) botoes->addWidget(b);
    botoes->addStretch(1);
    static_cast<QBoxLayout*>(GrCusto->layout())->insertLayout(0, botoes);
    ui::bindClick(b_AdicionaCusto, this, &TF_Nota_Entrada_Detalhe::b_AdicionaCustoClick);
    ui::bindClick(b_ModificaCusto, this, &TF_Nota_Entrada_Detalhe::b_ModificaCustoClick);
    ui::bindClick(b_ExcluiCusto, this, &TF_Nota_Entrada_Detalhe::b_ExcluiCustoClick);
    DBGrid8->onDblClick = [this](QObject*) { ui::runGuarded(this, [&] { b_ModificaCustoClick(DBGrid8); }); };

    // The apportionment table: its key typed or searched (F3), its name beside it, and the apply button.
    if (!Panel9) return;
    auto* tabela = static_cast<QHBoxLayout*>(Panel9->layout());
    Edit2 = new QLineEdit(Panel9);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(90);
    SpeedButton2 = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("..."), Panel9);
    Label39 = new QLabel(Panel9);
    Label39->setObjectName(QStringLiteral("Label39"));
    SpeedButton3 = new ui::SpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Aplicar"), Panel9);
    tabela->addWidget(new QLabel(QStringLiteral("Tabela"), Panel9));
    tabela->addWidget(Edit2);
    tabela->addWidget(SpeedButton2);
    tabela->addWidget(Label39, 1);
    tabela->addWidget(SpeedButton3);
    ui::bindExit(Edit2, this, &TF_Nota_Entrada_Detalhe::Edit2Exit);
    ui::bindClick(SpeedButton2, this, &TF_Nota_Entrada_Detalhe::SpeedButton2Click);
    ui::bindClick(SpeedButton3, this, &TF_Nota_Entrada_Detalhe::SpeedButton3Click);
    ui::ControlEvents::of(Edit2)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !SpeedButton2->isEnabled()) return;
        key = 0;
        ui::performClick(SpeedButton2);
    };
}

void TF_Nota_Entrada_Detalhe::SpeedButton2Click(QObject*) {
    Edit2->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1754*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM ZELTA_GER.TABELA_RATEIO"),
        {}, 1, 2, 1, pgWordSearch, QString());
    if (id.isNull()) return;
    Edit2->setText(id.toString());
    Edit2Exit(Edit2);
}

void TF_Nota_Entrada_Detalhe::Edit2Exit(QObject*) {
    const QString id = Edit2->text().trimmed();
    Label39->setText(id.isEmpty() ? QString()
                                  : db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO FROM ZELTA_GER.TABELA_RATEIO "
                                                                     "WHERE ID_TABELA_RATEIO = :ID"),
                                                      {{QStringLiteral("ID"), id}}, QVariant(), DataBaseName())
                                        .toString());
}

void TF_Nota_Entrada_Detalhe::SpeedButton3Click(QObject*) {
    if (AntesSistemaCusto()) {
        ui::Dialogs::messageDlg(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    if (Cabecalho().state() == db::State::Edit || Cabecalho().state() == db::State::Insert) GravaCabecalho();
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty()) return;
    bool numero = false;
    const qlonglong id = texto.toLongLong(&numero);
    if (!numero) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") +
                                    Label39->text() + QStringLiteral("?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    db::Query aplica(DataBaseName());
    aplica.sql().setText(QStringLiteral("BEGIN /*PRG #1754*/ ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO("
                                        ":P_ID_TABELA_RATEIO, :P_SEQUENCIAL_NOTA_ENTRADA); COMMIT; END;"));
    aplica.paramByName(QStringLiteral("P_ID_TABELA_RATEIO")).setValue(id);
    aplica.paramByName(QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    aplica.execSql();
    Q_DistribuicaoCusto.close();
    Q_DistribuicaoCusto.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    AbreTotalCusto();
}

bool TF_Nota_Entrada_Detalhe::AntesSistemaCusto() const {
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const db::Field& entrada = campo("DATA_ENTRADA");
    return !inicio.isNull() && !entrada.isNull() && inicio.toDateTime().date() > entrada.asDateTime().date();
}

int TF_Nota_Entrada_Detalhe::DireitoUsuario(const char* coluna, int semLinha) const {
    // Only the two fixed right columns are asked for.
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(%1, 0) FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = USER")
                                 .arg(QString::fromLatin1(coluna)),
                             {}, semLinha, DataBaseName())
        .toInt();
}

void TF_Nota_Entrada_Detalhe::b_AdicionaCustoClick(QObject*) {
    if (!b_AdicionaCusto->isEnabled()) return;
    if (AntesSistemaCusto()) {
        ui::Dialogs::messageDlg(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    if (Cabecalho().state() == db::State::Edit || Cabecalho().state() == db::State::Insert) GravaCabecalho();
    AbreTotalCusto();
    if (!Q_Total_Custo.isEmpty() && Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal().isZero() &&
        Q_Total_Custo.fieldByName("VALOR_DISTRIBUIDO").asDecimal() > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    if (!custo_) custo_ = new TF_Nota_Entrada_Detalhe_Custo(this);
    custo_->NovoRegistro(Q_DistribuicaoCusto);
    AbreTotalCusto();
}

void TF_Nota_Entrada_Detalhe::b_ModificaCustoClick(QObject*) {
    db::Query& q = Q_DistribuicaoCusto;
    if (!q.active() || q.isEmpty()) return;
    const int doItem = db::Query::scalar(
                           QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO N WHERE "
                                          "N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPENHO = "
                                          ":CODIGO_EMPENHO AND EXISTS (SELECT 1 FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
                                          "WHERE O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_EMPENHO = "
                                          "N.CODIGO_EMPENHO)"),
                           {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                            {QStringLiteral("CODIGO_EMPENHO"), q.fieldByName("CODIGO_EMPENHO").value()}},
                           0, DataBaseName())
                           .toInt();
    if (doItem > 0) {
        informa(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição "
                               "do item. Por favor, altere a distribuição pelo item !"));
        return;
    }
    if (q.fieldByName("ORIGEM").asString() == QLatin1String("A")) {
        informa(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição "
                               "do item.\rCaso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de "
                               "Custo do Material!"));
        return;
    }
    if (!b_ModificaCusto->isEnabled()) return;
    if (DireitoUsuario("PERMITE_EXCLUIR_DISTRIB_FIN", 0) == 0) {
        informa(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !"));
        return;
    }
    // Approved or visaed titles (forecasts never count) need the right to change them.
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1 && Q_Titulo_Pagar.active()) {
        for (; !Q_Titulo_Pagar.eof(); Q_Titulo_Pagar.next()) {
            const QString aprovacao = Q_Titulo_Pagar.fieldByName("SITUACAO_APROVACAO").asString();
            if ((aprovacao == QLatin1String("A") || aprovacao == QLatin1String("V")) &&
                Q_Titulo_Pagar.fieldByName("ORIGEM").asString() != QLatin1String("P") &&
                DireitoUsuario("ALTERAR_DISTRIBUICAO", 1) == 0) {
                informa(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos "
                                       "Aprovados ou Vistados !"));
                return;
            }
        }
    }
    if (!custo_) custo_ = new TF_Nota_Entrada_Detalhe_Custo(this);
    try {
        if ((Cabecalho().state() == db::State::Edit || Cabecalho().state() == db::State::Insert) &&
            Situacao() != QLatin1String("F"))
            GravaCabecalho();
    } catch (const std::exception& e) {
        // The header's pending changes go; the row is still opened for the clerk.
        ui::Dialogs::messageBox(QString::fromUtf8(e.what()), QStringLiteral("Atenção"), ui::MB_ICONWARNING | ui::MB_OK);
        Cabecalho().cancel();
        Cabecalho().edit();
    }
    custo_->vchecaFormShow = false;
    custo_->AlteraRegistro(q);
    AbreTotalCusto();
}

void TF_Nota_Entrada_Detalhe::b_ExcluiCustoClick(QObject*) {
    if (!b_ExcluiCusto->isEnabled() || !Q_DistribuicaoCusto.active() || Q_DistribuicaoCusto.isEmpty()) return;
    if (DireitoUsuario("PERMITE_EXCLUIR_DISTRIB_FIN", 0) == 0) {
        informa(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"));
        return;
    }
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1 && Q_Titulo_Pagar.active() &&
        !Q_Titulo_Pagar.isEmpty()) {
        const QString aprovacao = Q_Titulo_Pagar.fieldByName("SITUACAO_APROVACAO").asString();
        if ((aprovacao == QLatin1String("A") || aprovacao == QLatin1String("V")) &&
            Q_Titulo_Pagar.fieldByName("ORIGEM").asString() != QLatin1String("P") &&
            DireitoUsuario("ALTERAR_DISTRIBUICAO", 1) == 0) {
            informa(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos "
                                   "Aprovados ou Vistados !"));
            return;
        }
    }
    if (!custo_) custo_ = new TF_Nota_Entrada_Detalhe_Custo(this);
    custo_->ExcluiRegistro(Q_DistribuicaoCusto);
    AbreTotalCusto();
}

void TF_Nota_Entrada_Detalhe::Q_DistribuicaoCustoBeforePost(db::DataSet& ds) {
    const QVariant empenho = ds.fieldByName("CODIGO_EMPENHO").value(), objeto = ds.fieldByName("CODIGO_OBJETO_CUSTO").value();
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    QWidget* focoObjeto = custo_ ? custo_->DBEdit1 : nullptr;
    QWidget* focoConta = custo_ ? custo_->DBEdit3 : nullptr;
    const auto escalar = [&](const QString& sql, db::Query::Binds binds) {
        return db::Query::scalar(sql, binds, 0, DataBaseName()).toInt();
    };
    // The ledger account a commitment stands for under the unified chart: of the company or a branch of it.
    const QString contaDoEmpenho = QStringLiteral(
        "SELECT /*PRG #1754*/ %1 FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :EMPENHO AND (CC.CODIGO_EMPRESA = "
        ":EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE "
        "FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    const int objetosDaConta =
        plano_contas_unificado == 0 || empenho.isNull()
            ? 0
            : escalar(contaDoEmpenho.arg(QStringLiteral(
                          "(SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R WHERE R.CODIGO_CONTA_CONTABIL = "
                          "CC.CODIGO_CONTA_CONTABIL)")),
                      {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}});
    // 1. The commitment with the cost object, for the user (under the unified
    // chart a single cost object of the account is fixed by the account itself).
    if (!empenho.isNull() && !objeto.isNull() && plano_contas_unificado != 0) {
        const int permitido = escalar(
            QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, "
                           "ZELTA_RH.FUNCIONARIO F WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1 "
                           "AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO "
                           "AND F.USERNAME = USER"),
            {{QStringLiteral("OBJETO"), objeto}});
        if (permitido == 0 && objetosDaConta > 1)
            recusa(QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!"),
                   ui::mtWarning, focoObjeto);
    }
    if (!empenho.isNull() && !objeto.isNull() && plano_contas_unificado == 0) {
        const int permitido =
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_GER.OBJETO_CUSTO O, "
                                             "ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_RH.FUNCIONARIO F, "
                                             "ZELTA_GER.EMPENHO_CONTA E WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO "
                                             "AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
                                             "AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = USER "
                                             "AND E.CODIGO_EMPENHO = :EMPENHO AND E.CODIGO_EMPRESA = :EMPRESA "
                                             "AND E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"),
                              {{QStringLiteral("OBJETO"), objeto}, {QStringLiteral("EMPENHO"), empenho},
                               {QStringLiteral("EMPRESA"), empresa}},
                              0, DataBaseName())
                .toInt();
        if (permitido == 0)
            recusa(QStringLiteral("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"), ui::mtWarning,
                   focoObjeto);
    }
    // 2. The commitment's group is of expenses or non-operational.
    if (!empenho.isNull()) {
        const QString tipo = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ G.TIPO FROM ZELTA_GER.EMPENHO E, "
                                                              "ZELTA_GER.GRUPO_EMPENHO G WHERE E.CODIGO_EMPENHO = :EMPENHO "
                                                              "AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"),
                                               {{QStringLiteral("EMPENHO"), empenho}}, QVariant(), DataBaseName())
                                 .toString();
        if (tipo != QLatin1String("D") && tipo != QLatin1String("I"))
            recusa(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"),
                   ui::mtError, nullptr);
    }
    // 3. The account number: of the company or a branch, and of the last level.
    if (db::Field* conta = ds.findField(QStringLiteral("CONTA")); conta && !conta->isNull() &&
                                                                  !conta->asString().trimmed().isEmpty()) {
        db::Query c(DataBaseName());
        c.open(QStringLiteral("SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL, "
                              "ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FILHOS "
                              "FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND (CC.CODIGO_EMPRESA = :EMPRESA "
                              "OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI "
                              "WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
               {{QStringLiteral("CONTA"), conta->asString().trimmed()}, {QStringLiteral("EMPRESA"), empresa}});
        if (c.isEmpty()) recusa(QStringLiteral("Conta Contábil inválida !"), ui::mtError, focoConta);
        if (c.fieldByName("FILHOS").asInteger() == 1)
            recusa(QStringLiteral("Conta Contábil não é do último nível !"), ui::mtError, focoConta);
        ds.fieldByName("CODIGO_CONTA_CONTABIL").setValue(c.fieldByName("CODIGO_CONTA_CONTABIL").value());
    }
    // 4. Under the unified chart the commitment is a ledger account that decides the cost object.
    if (plano_contas_unificado != 1 || empenho.isNull()) return;
    const QString daEmpresa = QStringLiteral(
        " AND CC.CONTA = :EMPENHO AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA "
        "FROM ZELTA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    // A note that references others distributes only to their accounts (1), or
    // only to the stock-expense accounts of its items' material groups (2).
    QString referenciadas;
    const int indicador = Q_VerificaNotasReferenciadas.active() && !Q_VerificaNotasReferenciadas.isEmpty()
                              ? Q_VerificaNotasReferenciadas.fieldByName("REFERENCIADA").asInteger()
                              : 0;
    if (indicador == 1 || indicador == 2) {
        referenciadas =
            indicador == 1
                ? QStringLiteral(" AND CC.CODIGO_CONTA_CONTABIL IN (SELECT NC.CODIGO_CONTA_CONTABIL FROM "
                                 "ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D, ZELTA_MAT.NOTA_ENTRADA_CUSTO NC WHERE "
                                 "D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NC.SEQUENCIAL_NOTA_ENTRADA = "
                                 "D.NOTA_ENTRADA_RELACIONADA)")
                : QStringLiteral(" AND CC.CODIGO_CONTA_CONTABIL IN (SELECT G.CONTA_DESPESA_ESTOQUE FROM "
                                 "ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M, ZELTA_MAT.GRUPO_CONTA_CONTABIL G WHERE "
                                 "I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND "
                                 "G.CODIGO_EMPRESA = :EMPRESA AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND "
                                 "G.CODIGO_GRUPO = M.CODIGO_GRUPO)");
    }
    if (objetosDaConta > 0 &&
        escalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL CC, "
                               "ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R, ZELTA_GER.OBJETO_CUSTO O "
                               "WHERE R.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL AND O.CODIGO_OBJETO_CUSTO = "
                               "R.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :OBJETO") +
                    daEmpresa,
                {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("OBJETO"), objeto}}) == 0)
        recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
               ui::mtError, nullptr);
    const int centroCusto = escalar(
        QStringLiteral("SELECT /*PRG #1754*/ MAX(NVL(CC.POSSUI_CENTRO_CUSTO, 0)) FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE 1 = 1") +
            daEmpresa,
        {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}});
    if (centroCusto == 0 && !objeto.isNull())
        recusa(QStringLiteral("Objeto de Custo não Permitido! A Conta Contábil ") + empenho.toString() +
                   QStringLiteral(" não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !"),
               ui::mtError, nullptr);
    const QString valido =
        QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_GER.EMPENHO E, ZELTA_FIS.CONTA_CONTABIL CC "
                       "WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                       "AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") +
        daEmpresa + referenciadas;
    const int valida =
        referenciadas.isEmpty()
            ? escalar(valido, {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}})
            : escalar(valido, {{QStringLiteral("EMPENHO"), empenho},
                               {QStringLiteral("EMPRESA"), empresa},
                               {QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    if (valida == 0)
        recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                              "necessário configurá-la no cadastro de Plano de Contas! "),
               ui::mtError, nullptr);
}

void TF_Nota_Entrada_Detalhe::ControlaTitulosPelaDistribuicao() {
    if (!b_add_vencimento || Q_Total_Custo.isEmpty()) return;
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const db::Field& entrada = campo("DATA_ENTRADA");
    if (inicio.isNull() || entrada.isNull() || inicio.toDateTime().date() > entrada.asDateTime().date()) return;
    if (!Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal().isZero()) {
        // Something is left, or too much was distributed: titles wait.
        for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->setEnabled(false);
        return;
    }
    if (Situacao() != QLatin1String("F") && vObrigatorioTituloPagar != 2) {
        const bool livre = v_credito_icms_ativo_permanente == 0;
        for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->setEnabled(livre);
    } else {
        b_add_vencimento->setEnabled(false);
        b_exclui_vencimento->setEnabled(false);
        b_modifica_vencimento->setEnabled(v_credito_icms_ativo_permanente == 0);
    }
}

namespace {

TF_PesquisaGlobal& pesquisaGlobal(const QString& sql) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(sql);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    return *F_PesquisaGlobal;
}

} // namespace

void TF_Nota_Entrada_Detalhe::b_empenhoClick(QObject*) {
    if (DBEdit23->isEnabled() && DBEdit23->isVisible()) DBEdit23->setFocus();
    QString sql = QStringLiteral("SELECT X.* FROM (SELECT /*PRG #1754*/ DESCRICAO \"Descrição\", CODIGO_EMPENHO \"Código\" "
                                 "FROM ZELTA_GER.EMPENHO WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1) X");
    // Under the unified chart only the last-level accounts of the company or its branches.
    if (plano_contas_unificado == 1) {
        const QString empresa = QString::number(campo("CODIGO_EMPRESA").asInteger());
        sql += QStringLiteral(", ZELTA_FIS.CONTA_CONTABIL CC WHERE X.\"Código\" = CC.CONTA AND (CC.CODIGO_EMPRESA = %1 OR "
                              "CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE "
                              "FI.CODIGO_EMPRESA_FILIAL = %1)) AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                              "CC.CODIGO_CONTA_CONTABIL) = 0")
                   .arg(empresa);
    }
    TF_PesquisaGlobal& p = pesquisaGlobal(sql);
    const QVariant escolhido = p.Open();
    if (escolhido.isNull()) return;
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("CODIGO_EMPENHO").setValue(escolhido);
    n.fieldByName("DESCRICAO_EMPENHO").setValue(p.GetResults(1));
    if (plano_contas_unificado == 1) verifica_conta_contabil(escolhido);
}

void TF_Nota_Entrada_Detalhe::b_objeto_custoClick(QObject*) {
    if (DBEdit24->isEnabled() && DBEdit24->isVisible()) DBEdit24->setFocus();
    if (plano_contas_unificado == 1) verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
    const bool daConta = plano_contas_unificado == 1 && !Q_ContaContabil.isEmpty() &&
                         Q_ContaContabil.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1;
    QString sql = QStringLiteral("SELECT /*PRG #1754*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" "
                                 "FROM ZELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1");
    // An account with several cost objects offers only its own.
    if (daConta)
        sql += QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT R.CODIGO_OBJETO_CUSTO FROM "
                              "ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R WHERE R.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)");
    TF_PesquisaGlobal& p = pesquisaGlobal(sql);
    if (daConta)
        p.Query.paramByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
            .setValue(Q_ContaContabil.fieldByName("CODIGO_CONTA_CONTABIL").value());
    const QVariant escolhido = p.Open();
    if (escolhido.isNull()) return;
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("CODIGO_OBJETO_CUSTO").setValue(escolhido);
    n.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(p.GetResults(1));
}

void TF_Nota_Entrada_Detalhe::SbtContaCorrenteClick(QObject*) {
    if (!valida_comissao) return;
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtWarning, ui::mbOK);
        if (DBEdit1 && DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        return;
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant id = F_PesquisaGlobal5->Open(detalhe_entrada::SqlPesquisaComissaoVenda(),
                                                {{QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()},
                                                 {QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}},
                                                4, 1, 1, pgWordSearch, QString());
    if (id.isNull()) return;
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("ID_CONTA_CORRENTE_AGENTE").setValue(id);
    DBContaCorrenteExit(DBContaCorrente);
}

void TF_Nota_Entrada_Detalhe::DBContaCorrenteExit(QObject*) {
    if (!valida_comissao) return;
    db::Field& id = campo("ID_CONTA_CORRENTE_AGENTE");
    if (id.isNull()) return;
    const QString erro = detalhe_entrada::RecusaComissaoVenda(id.value(), campo("CODIGO_FORNECEDOR").asString(),
                                                              campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    if (erro.isEmpty()) return;
    ui::Dialogs::messageDlg(erro, ui::mtWarning, ui::mbOK);
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    id.clear();
    if (DBContaCorrente->isVisible() && DBContaCorrente->isEnabled()) DBContaCorrente->setFocus();
}

QString TF_Nota_Entrada_Detalhe::TipoFechamentoCompra() const {
    return detalhe_entrada::TipoFechamentoCompra(valida_comissao_compra);
}

void TF_Nota_Entrada_Detalhe::b_comissaoentidadeClick(QObject*) {
    if (!valida_comissao_compra && !valida_fechamento_frete_compra) return;
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtWarning, ui::mbOK);
        if (DBEdit1 && DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        return;
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant id = F_PesquisaGlobal5->Open(detalhe_entrada::SqlPesquisaFechamentoCompra(),
                                                {{QStringLiteral("TIPO"), TipoFechamentoCompra()},
                                                 {QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                                                 {QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}},
                                                4, 1, 1, pgWordSearch, QString());
    if (id.isNull()) return;
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(id);
    DBE_ComissaoEntidadeExit(DBE_ComissaoEntidade);
}

void TF_Nota_Entrada_Detalhe::DBE_ComissaoEntidadeExit(QObject*) {
    if (!valida_comissao_compra && !valida_fechamento_frete_compra) return;
    db::Field& id = campo("ID_CONTA_CORRENTE_ENTIDADE");
    if (id.isNull()) return;
    const QString erro = detalhe_entrada::RecusaFechamentoCompra(id.value(), TipoFechamentoCompra(), campo("CODIGO_FORNECEDOR").asString(),
                                                                 campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    if (erro.isEmpty()) return;
    ui::Dialogs::messageDlg(erro, ui::mtWarning, ui::mbOK);
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    id.clear();
    if (DBE_ComissaoEntidade->isVisible() && DBE_ComissaoEntidade->isEnabled()) DBE_ComissaoEntidade->setFocus();
}

} // namespace zelta
