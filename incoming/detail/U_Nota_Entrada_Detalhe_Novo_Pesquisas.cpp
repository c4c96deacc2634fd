// Header fields of the incoming-invoice detail filled from a lookup: the
// document model (with its transport and electricity tabs and the access-key
// edit), the series format of the model, and the carrier.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

namespace zelta {

using detalhe_entrada::editando;

namespace {


bool modeloTransporte(const QString& modelo) {
    return modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
}

bool modeloEnergia(const QString& modelo) {
    return modelo == QLatin1String("06") || modelo == QLatin1String("28") || modelo == QLatin1String("29") ||
           modelo == QLatin1String("66");
}

const char* const kSqlPesquisaTransportadora =
    R"(SELECT /*PRG#4407*/ RAZAO_SOCIAL "Razão Social", SEQUENCIAL_TRANSPORTADORA "Código"
  FROM ZELTA_VEN.TRANSPORTADORA
 WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch)";

// Leaves the exit: the message, the focus back on the edit, the exit aborted.
[[noreturn]] void recusa(QWidget* edit, const QString& texto, ui::MsgDlgType tipo = ui::mtWarning) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (edit && edit->isVisible() && edit->isEnabled()) edit->setFocus();
    throw Abort();
}

} // namespace

// --- Document model ----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::edtModeloExit(QObject*) {
    db::Query& n = nota();
    if (!editando(n)) return;
    auto campo = [&n](const char* c) -> db::Field& { return n.fieldByName(c); };
    const QString codigo = campo("CODIGO_MODELO_DOCUMENTO").asString().trimmed();
    if (codigo.isEmpty()) {
        campo("DESCRICAO_MODELO_DOCUMENTO").clear();
        campo("ID_MODELO_DOCUMENTO_EFD").clear();
    } else {
        db::Query m(DataBaseName());
        m.open(QStringLiteral(
                   "SELECT /*PRG #1754*/ DESCRICAO, ID_MODELO_DOCUMENTO_EFD FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD "
                   "WHERE CODIGO = :CODIGO"),
               {{QStringLiteral("CODIGO"), codigo}});
        if (m.isEmpty()) {
            campo("DESCRICAO_MODELO_DOCUMENTO").clear();
            campo("ID_MODELO_DOCUMENTO_EFD").clear();
            recusa(edtModelo, QStringLiteral("Modelo do Documento inválido ou não cadastrado!"));
        }
        campo("DESCRICAO_MODELO_DOCUMENTO").setValue(m.fieldByName("DESCRICAO").value());
        campo("ID_MODELO_DOCUMENTO_EFD").setValue(m.fieldByName("ID_MODELO_DOCUMENTO_EFD").value());
        ConfiguraDadosEnergia();
        const QString anterior = v_codigo_modelo_documento_old.toString().trimmed();
        if (codigo != anterior) {
            if (modeloTransporte(codigo) || NFeEstorno == 1) {
                tbsTransporte->setTabVisible(true);
                ConfiguraTransportePorModelo();
            } else {
                tbsTransporte->setTabVisible(false);
                // Leaving a transport document: its carriage no longer applies.
                if (modeloTransporte(anterior)) {
                    campo("TIPO_FRETE").clear();
                    campo("CODIGO_MODALIDADE_TRANSPORTE").clear();
                    campo("DESCRICAO_MODALIDADE_TRANSP").clear();
                }
            }
        }
        AtualizaTransportadoraCTe();
        v_codigo_modelo_documento_old = codigo;
    }
    ExibeChaveAcesso();
    if (codigo != QLatin1String("55")) ErroChaveAcessoSefaz = QStringLiteral("N");
}

// --- Series -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(QObject*) {
    db::Query& n = nota();
    if (!editando(n)) return;
    Q_EspecieSerie.close();
    Q_EspecieSerie.paramByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))
        .setValue(n.fieldByName("ID_MODELO_DOCUMENTO_EFD").value());
    Q_EspecieSerie.open();
    const bool semFormato =
        Q_EspecieSerie.isEmpty() || Q_EspecieSerie.fieldByName("FORMATO_SERIE").isNull();
    Q_EspecieSerie.close();
    if (semFormato) return;
    const QString serie = DBEdit3->text().trimmed();
    if (serie.isEmpty()) return;
    // The database would refuse a series that is not a number; say so in the clerk's words.
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    if (!numero.match(serie).hasMatch())
        recusa(DBEdit3, QStringLiteral("A série do documento deve ser numérica: %1").arg(serie));
    const QVariant formatada = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ LTRIM(TO_CHAR(TO_NUMBER(:SERIE), EF.FORMATO_SERIE)) SERIE "
                       "FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD EF WHERE EF.CODIGO = :CODIGO"),
        {{QStringLiteral("SERIE"), serie},
         {QStringLiteral("CODIGO"), n.fieldByName("CODIGO_MODELO_DOCUMENTO").value()}});
    if (formatada.isNull()) return;
    n.fieldByName("SERIE").setAsString(formatada.toString());
}

// --- Electricity, gas and communication documents ---------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraDadosEnergia() {
    db::Query& n = nota();
    const bool energia = modeloEnergia(n.fieldByName("CODIGO_MODELO_DOCUMENTO").asString().trimmed());
    if (energia) energia_->carrega();
    tbsEnergia->setTabVisible(energia);
    if (!editando(n)) return;
    const char* const campos[] = {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"};
    if (!energia) {
        // An empty connection type or voltage group already reads as none: only a set one is cleared.
        for (const char* c : campos) {
            db::Field& f = n.fieldByName(c);
            if (!f.isNull() && f.asInteger() != 0) f.setAsInteger(0);
        }
        return;
    }
    db::Query padrao(DataBaseName());
    padrao.open(QStringLiteral(
                    "SELECT /*PRG #1754*/ CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM ZELTA_MAT.PARAMETRO_MATERIAIS "
                    "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                {{QStringLiteral("CODIGO_EMPRESA"), n.fieldByName("CODIGO_EMPRESA").value()}});
    if (padrao.isEmpty()) return;
    for (const char* c : campos) {
        db::Field& f = n.fieldByName(c);
        const db::Field& p = padrao.fieldByName(c);
        if ((f.isNull() || f.asInteger() == 0) && p.asInteger() > 0) f.setValue(p.value());
    }
}

// --- Carrier ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::edtTransportadoraExit(QObject*) {
    db::Query& n = nota();
    if (!editando(n) || !b_transportadora->isEnabled()) return;
    auto campo = [&n](const char* c) -> db::Field& { return n.fieldByName(c); };
    const db::Field& codigo = campo("SEQUENCIAL_TRANSPORTADORA");
    if (codigo.isNull() || codigo.asInteger() <= 0) {
        campo("RAZAO_SOCIAL").clear();
        return;
    }
    db::Query t(DataBaseName());
    t.open(QStringLiteral(
               "SELECT /*PRG #1754*/ PLACA_VEICULO, UF_PLACA, RAZAO_SOCIAL, ID_ENTIDADE FROM ZELTA_VEN.TRANSPORTADORA "
               "WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"),
           {{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), codigo.value()}});
    if (t.isEmpty()) recusa(edtTransportadora, QStringLiteral("Tranportadora não encontrada ou não cadastrada!"));
    campo("PLACA_VEICULO").setValue(t.fieldByName("PLACA_VEICULO").value());
    campo("UF_PLACA").setValue(t.fieldByName("UF_PLACA").value());
    campo("RAZAO_SOCIAL").setValue(t.fieldByName("RAZAO_SOCIAL").value());
    const db::Field& entidade = t.fieldByName("ID_ENTIDADE");
    if (EntidadeAtiva(double(entidade.asInteger())) == 0)
        recusa(
            edtTransportadora,
            QStringLiteral(
                "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
            ui::mtError);
}

void TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick(QObject*) {
    if (!F_PesquisaGlobal) return;
    edtTransportadora->setFocus();
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(QString::fromUtf8(kSqlPesquisaTransportadora));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolhida = F_PesquisaGlobal->Open();
    if (escolhida.isNull()) return;
    db::Query& n = nota();
    if (!editando(n)) n.edit();
    n.fieldByName("SEQUENCIAL_TRANSPORTADORA").setValue(escolhida);
    edtTransportadoraExit(b_transportadora);
}

// --- Product reception ---------------------------------------------------------------------

namespace {

// Receptions of the company and of the supplier's entity that no note has
// taken, by number and series or by id.
const char* const kSqlPesquisaRecepcao = R"(SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO "Código Recepção", R.DATA_RECEPCAO "Data",
       R.NUMERO_ROMANEIO "Nº Romaneio"
  FROM ZELTA_VEN.RECEPCAO_PRODUTO R
 WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.ID_ENTIDADE = :ID_ENTIDADE
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N
                    WHERE N.NUMERO_NOTA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO))";

const char* const kSqlPesquisaCidade = R"(SELECT /*PRG #1754*/ ID_CIDADE "Código", DESCRICAO "Cidade", UF "UF"
  FROM ZELTA_FIN.CIDADE)";

QVariant entidadeFornecedor(const db::Query& n) {
    return BuscaValor(QStringLiteral("ZELTA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                      n.fieldByName("CODIGO_FORNECEDOR").value());
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click(QObject*) {
    if (!F_PesquisaGlobal5) return;
    DBEdit16->setFocus();
    db::Query& n = nota();
    const QVariant escolhida = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaRecepcao),
                                                       {{QStringLiteral("CODIGO_EMPRESA"), n.fieldByName("CODIGO_EMPRESA").value()},
                                                        {QStringLiteral("ID_ENTIDADE"), entidadeFornecedor(n)}},
                                                       1, 1, 1, pgWordSearch, QStringLiteral("Código Recepção"));
    if (escolhida.isNull()) return;
    if (!editando(n)) n.edit();
    n.fieldByName("ID_RECEPCAO_PRODUTO").setValue(escolhida);
    DBEdit16Exit(SpeedButton7);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(QObject*) {
    db::Query& n = nota();
    db::Field& recepcao = n.fieldByName("ID_RECEPCAO_PRODUTO");
    if (recepcao.isNull()) return;
    // The note's own stored reception stays valid while it is being edited.
    const QVariant gravada = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ID_RECEPCAO_PRODUTO FROM ZELTA_MAT.NOTA_ENTRADA "
                                                              "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                               {{QStringLiteral("NOTA"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}},
                                               QVariant());
    const bool propria = n.state() == db::State::Edit && !gravada.isNull() && gravada.toString() == recepcao.asString();
    QString sql = QStringLiteral(
        "SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO FROM ZELTA_VEN.RECEPCAO_PRODUTO R WHERE R.ID_RECEPCAO_PRODUTO = :ID "
        "AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.ID_ENTIDADE = :ID_ENTIDADE "
        "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.NUMERO_NOTA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE)");
    if (!propria)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)");
    const QVariant achada = db::Query::scalar(sql,
                                              {{QStringLiteral("ID"), recepcao.value()},
                                               {QStringLiteral("CODIGO_EMPRESA"), n.fieldByName("CODIGO_EMPRESA").value()},
                                               {QStringLiteral("ID_ENTIDADE"), entidadeFornecedor(n)}},
                                              QVariant());
    if (!achada.isNull()) return;
    ui::Dialogs::messageDlg(QStringLiteral("Recepção do Produto não informada no Sistema!"), ui::mtWarning, ui::mbOK);
    if (!editando(n)) n.edit();
    recepcao.clear();
    if (DBEdit16->isVisible() && DBEdit16->isEnabled()) DBEdit16->setFocus();
    throw Abort();
}

// --- Freight towns --------------------------------------------------------------------------

namespace {

QVariant escolheCidade() {
    if (!F_PesquisaGlobal5) return QVariant();
    return F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaCidade), 1, 2, 1, pgWordSearch, QStringLiteral("Cidade"));
}

void descreveCidade(db::Query& n, const char* codigo, const char* descricao) {
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) return;
    const QVariant cidade = n.fieldByName(codigo).value();
    n.fieldByName(descricao).setValue(cidade.isNull()
                                          ? QVariant()
                                          : BuscaValor(QStringLiteral("ZELTA_FIN.CIDADE"), QStringLiteral("DESCRICAO"),
                                                       QStringLiteral("ID_CIDADE"), QString(), cidade));
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick(QObject*) {
    DBEdit19->setFocus();
    const QVariant cidade = escolheCidade();
    if (cidade.isNull()) return;
    db::Query& n = nota();
    if (!editando(n)) n.edit();
    n.fieldByName("ORIGEM_FRETE").setValue(cidade);
    DBEdit19Exit(btnCidadeOrigem);
}

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick(QObject*) {
    DBEdit22->setFocus();
    const QVariant cidade = escolheCidade();
    if (cidade.isNull()) return;
    db::Query& n = nota();
    if (!editando(n)) n.edit();
    n.fieldByName("DESTINO_FRETE").setValue(cidade);
    DBEdit22Exit(btnCidadeDestino);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit(QObject*) { descreveCidade(nota(), "ORIGEM_FRETE", "CID_ORIG_DESC"); }

void TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit(QObject*) { descreveCidade(nota(), "DESTINO_FRETE", "CID_DEST_DESC"); }

// --- Purchase-order item history ---------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick(QObject*) {
    if (!Q_Item_Entrada.active() || Q_Item_Entrada.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione um item da nota para ver o histórico da Ordem de Compra."), ui::mtInformation,
                                ui::mbOK);
        return;
    }
    db::Query& itens = *Q_ItensOrdemCompra;
    itens.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                {QStringLiteral("CODIGO_MATERIAL"), Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").value()}});
    for (const char* c : {"VALOR_UNITARIO", "FRETE", "VALOR_IMPOSTOS", "ACRESCIMO_VALOR", "DESCONTO_VALOR", "VALOR_TOTAL"})
        ui::setValueKind(itens.fieldByName(c), ui::ValueKind::Money);
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO"})
        itens.fieldByName(c).setDisplayFormat(QStringLiteral("#,###,###,##0.0000 UN"));
    if (itens.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("O material deste item não está em nenhuma Ordem de Compra entregue nesta nota."),
                                ui::mtInformation, ui::mbOK);
        return;
    }
    TF_Nota_Entrada_Detalhe_OC_Novo dialogo(this, DS_ItensOrdemCompra.get());
    dialogo.lblMaterial->setText(itens.fieldByName("CODIGO_DESCRICAO_MATERIAL").asString());
    dialogo.Abre(itens.fieldByName("ANO_ORDEM_COMPRA").value(), itens.fieldByName("NUMERO_ORDEM_COMPRA").value(),
                 itens.fieldByName("CODIGO_MATERIAL").value());
    dialogo.showModal();
}

} // namespace zelta
