#include "receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Cheque.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>

namespace zelta {

QPointer<TF_Recebimento_Titulo_Cheque_Detalhe> F_Recebimento_Titulo_Cheque_Detalhe;

namespace {

const QString kVencimentoPassado = QStringLiteral("Data de vencimento não pode ser menor que a data atual!");

} // namespace

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* owner)
    : TF_DetailGrid2(owner), form_(F_Recebimento_Titulo) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    setCaption(QStringLiteral("Detalhe Recebimento Cheque"));
    db::DataSource* ds = form_ ? &form_->DS_Cheque_Pre : nullptr;
    auto edit = [&](const char* nome, const char* campo, int largura) {
        auto* e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), this), ds, campo);
        e->setMaximumWidth(largura);
        return e;
    };
    auto* g = new QGridLayout;
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    DBEdit4 = edit("DBEdit4", "CODIGO_BARRA", 300);
    B_CodigoBarra = BotaoPesquisa("B_CodigoBarra", this, QStringLiteral("Código"));
    B_Porta = new ui::SpeedButton(QStringLiteral("B_Porta"), QStringLiteral("Configurar"), this);
    Leitor = new QLabel(QStringLiteral("●"), this);
    Leitor->setObjectName(QStringLiteral("Leitor"));
    Leitor->setToolTip(QStringLiteral("Leitor Desativado"));
    g->addWidget(rotulo(QStringLiteral("Código de Barras")), 0, 0);
    g->addWidget(LinhaControles(this, {DBEdit4, B_CodigoBarra, B_Porta, Leitor}), 0, 1, 1, 3);
    DBEdit1 = edit("DBEdit1", "CODIGO_BANCO", 60);
    b_banco = BotaoPesquisa("b_banco", this);
    DBText_Banco = LigaCampo(new ui::DBText(QStringLiteral("DBText_Banco"), this), ds, "BANCO");
    g->addWidget(rotulo(QStringLiteral("Banco")), 1, 0);
    g->addWidget(LinhaControles(this, {DBEdit1, b_banco, DBText_Banco}), 1, 1, 1, 3);
    DBEdit2 = edit("DBEdit2", "CODIGO_AGENCIA", 80);
    DBEdit3 = edit("DBEdit3", "NUMERO_CONTA", 110);
    DBEdit5 = edit("DBEdit5", "NUMERO_CHEQUE", 90);
    g->addWidget(rotulo(QStringLiteral("Agência")), 2, 0);
    g->addWidget(DBEdit2, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Conta")), 2, 2);
    g->addWidget(DBEdit3, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Cheque")), 3, 0);
    g->addWidget(DBEdit5, 3, 1);
    DBText_Cliente = LigaCampo(new ui::DBText(QStringLiteral("DBText_Cliente"), this), ds, "CODIGO_CLIENTE");
    DBText_Cliente->setMaximumWidth(70);
    Label_Cliente = new QLabel(this);
    Label_Cliente->setObjectName(QStringLiteral("Label_Cliente"));
    Label_Cliente->setMinimumWidth(300);
    g->addWidget(rotulo(QStringLiteral("Cliente")), 4, 0);
    g->addWidget(LinhaControles(this, {DBText_Cliente, Label_Cliente}), 4, 1, 1, 3);
    Label_Empenho = new QLabel(QStringLiteral("Empenho"), this);
    Label_Empenho->setObjectName(QStringLiteral("Label_Empenho"));
    DBText_Empenho = LigaCampo(new ui::DBText(QStringLiteral("DBText_Empenho"), this), ds, "CODIGO_EMPENHO");
    g->addWidget(Label_Empenho, 5, 0);
    g->addWidget(DBText_Empenho, 5, 1, 1, 3);
    DBDateEdit1 = LigaCampo(new ui::DBDateEdit(QStringLiteral("DBDateEdit1"), this), ds, "VENCIMENTO_ORIGINAL");
    DBDateEdit2 = LigaCampo(new ui::DBDateEdit(QStringLiteral("DBDateEdit2"), this), ds, "VENCIMENTO");
    g->addWidget(rotulo(QStringLiteral("1º Vencimento")), 6, 0);
    g->addWidget(DBDateEdit1, 6, 1);
    g->addWidget(rotulo(QStringLiteral("Vencimento")), 6, 2);
    g->addWidget(DBDateEdit2, 6, 3);
    DBEdit6 = edit("DBEdit6", "VALOR", 110);
    DBEdit7 = edit("DBEdit7", "PORTADOR", 240);
    g->addWidget(rotulo(QStringLiteral("Valor")), 7, 0);
    g->addWidget(DBEdit6, 7, 1);
    g->addWidget(rotulo(QStringLiteral("Portador")), 7, 2);
    g->addWidget(DBEdit7, 7, 3);
    DBEdit12 = edit("DBEdit12", "CODIGO_ESPECIE", 60);
    B_Especie = BotaoPesquisa("B_Especie", this);
    DBText_Especie = LigaCampo(new ui::DBText(QStringLiteral("DBText_Especie"), this), ds, "DESCRICAO_ESPECIE");
    g->addWidget(rotulo(QStringLiteral("Espécie")), 8, 0);
    g->addWidget(LinhaControles(this, {DBEdit12, B_Especie, DBText_Especie}), 8, 1, 1, 3);
    ClientLayout()->addLayout(g);

    ui::bindExit(DBEdit1, this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit);
    ui::bindExit(DBEdit12, this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit);
    ui::bindExit(DBDateEdit1, this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit);
    ui::bindExit(DBDateEdit2, this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit);
    ui::bindExit(DBEdit4, this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit);
    ui::bindClick(b_banco, this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick);
    ui::bindClick(B_Especie, this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick);
    ui::bindClick(B_CodigoBarra, this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick);
    ui::bindClick(B_Porta, this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick);
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {{DBEdit1, b_banco}, {DBEdit12, B_Especie}};
    for (const auto& [e, b] : f3)
        ui::ControlEvents::of(e)->onKeyDown = [b = b](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            ui::performClick(b);
        };
    connect(&ComPort, &TLeitorSerialCheque::pacote, this,
            [this](const QString& texto) { ui::runGuarded(this, [&] { ComDataPacket1Packet(texto); }); });
    connect(&ComPort, &TLeitorSerialCheque::aberturaMudou, this, [this](bool aberto) {
        Leitor->setToolTip(aberto ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
    });
    resize(600, 380);
    fireCreate();
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() = default;

bool TF_Recebimento_Titulo_Cheque_Detalhe::Inserindo() const {
    return MainTable && MainTable->state() == db::State::Insert;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(QObject* sender) {
    // 1.
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    // 2.
    Label_Empenho->setText(LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() != 0
                               ? QStringLiteral("Conta Contábil")
                               : QStringLiteral("Empenho"));
    TF_Recebimento_Titulo_Cheque* dialogo = F_Recebimento_Titulo_Cheque;
    db::DataSet* titulos = form_ ? &form_->Q_Recebimento_Titulo : nullptr;
    // 3.
    if (MainTable && titulos && dialogo && dialogo->operacao == QLatin1String("N") && Inserindo()) {
        MainTable->fieldByName("CODIGO_CLIENTE").setValue(titulos->fieldByName("CODIGO_CLIENTE").value());
        MainTable->fieldByName("CODIGO_EMPENHO").setValue(titulos->fieldByName("CODIGO_EMPENHO").value());
        MainTable->fieldByName("NUMERO_COBRANCA").setValue(0);
        if (mostra_valor) {
            core::Decimal total;
            const db::Bookmark b = titulos->bookmark();
            for (titulos->first(); !titulos->eof(); titulos->next())
                total = total + titulos->fieldByName("VALOR_LIQUIDO").asDecimal();
            if (titulos->bookmarkValid(b)) titulos->gotoBookmark(b);
            MainTable->fieldByName("VALOR").setAsDecimal(total);
        }
    }
    // 4. The names beside the codes (the customer's also in the settlement's cheque list).
    if (MainTable) {
        Label_Cliente->setText(BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                          QStringLiteral("CODIGO_CLIENTE"), QString(),
                                          MainTable->fieldByName("CODIGO_CLIENTE").value())
                                   .toString());
        if (Inserindo()) MainTable->fieldByName("CLIENTE").setAsString(Label_Cliente->text());
    }
    // 5. Several titles take one cheque.
    if (titulos && form_ && dialogo) {
        if (titulos->recordCount() < 2 || form_->v_total_cheques_inserido == 0) {
            dialogo->SpeedButton1->setEnabled(true);
            B_Novo->setEnabled(true);
        } else if (Inserindo()) {
            MainTable->cancel();
            dialogo->SpeedButton1->setEnabled(false);
            close();
            return;
        } else {
            B_Novo->setEnabled(false);
        }
    }
    // 7.
    utiliza_leitor_cheque = LeConfiguracao(QStringLiteral("utiliza_leitor_cheque")).toInt();
    const QList<ui::DBEdit*> digitados{DBEdit1, DBEdit2, DBEdit3, DBEdit5};
    // 8.
    if (utiliza_leitor_cheque != 1) {
        B_Porta->setVisible(false);
        Leitor->setVisible(false);
        for (ui::DBEdit* e : digitados) HabilitaControle(e, true);
        b_banco->setEnabled(true);
        DBEdit4->setDataReadOnly(true);
        ui::applyLook(DBEdit4, ui::Look::Disabled);
        B_CodigoBarra->setEnabled(false);
        FocaControle(DBEdit1);
        return;
    }
    // 9.
    B_Porta->setVisible(true);
    Leitor->setVisible(true);
    for (ui::DBEdit* e : digitados) {
        e->setDataReadOnly(true);
        ui::applyLook(e, ui::Look::Disabled);
    }
    b_banco->setEnabled(false);
    try {
        ConfiguraLeitor();
        const bool serial = Tipo_Leitor != QLatin1String("L");
        DBEdit4->setDataReadOnly(serial);
        ui::applyLook(DBEdit4, serial ? ui::Look::Disabled : ui::Look::Editable);
        B_CodigoBarra->setEnabled(serial);
    } catch (const std::exception&) {
        DBEdit4->setDataReadOnly(false);
        ui::applyLook(DBEdit4, ui::Look::Editable);
        B_CodigoBarra->setEnabled(false);
    }
    // 10.
    FocaControle(DBEdit4);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    db::Query q(DataBaseName(), QStringLiteral("Q_ParametroPerifericos"));
    q.open(QStringLiteral("SELECT /*PRG #6018 */ * FROM zelta_pcp.parametro_balanca"
                          " WHERE codigo_empresa = :empresa AND estacao = :estacao"),
           {{QStringLiteral("empresa"), EmpresaAtual()}, {QStringLiteral("estacao"), NomeEstacao().toUpper()}});
    Tipo_Leitor = q.isEmpty() ? QString() : q.fieldByName("TIPO_LEITOR").asString().trimmed().toUpper();
    if (Tipo_Leitor != QLatin1String("S")) return;
    try {
        if (ComPort.aberto()) ComPort.fecha();
        const ConfiguracaoPortaLeitor c = AplicaParametroLeitor(
            ConfiguracaoPortaLeitor{}, q.fieldByName("PORTA_LEITOR").value(),
            q.fieldByName("BITS_SEGUNDOS_LEITOR").value(), q.fieldByName("BITS_DADOS_LEITOR").value(),
            q.fieldByName("BITS_PARADA_LEITOR").value(), q.fieldByName("PARIDADE_LEITOR").value(),
            q.fieldByName("CONTROLE_FLUXO_LEITOR").value());
        ComPort.abre(c);
    } catch (const std::exception&) {
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                               "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta "
                                               "Tela!"),
                                ui::mtError, ui::mbOK);
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(const QString& texto) {
    // 1. A reading meant for another window is not this cheque's.
    if (QApplication::activeWindow() != this) return;
    if (!MainTable || !(MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert)) {
        ui::Dialogs::messageDlg(QStringLiteral("Erro na leitura do cheque!"), ui::mtError, ui::mbOK);
        return;
    }
    try {
        // 2.
        const LinhaCheque l = SeparaLinhaCheque(texto);
        db::DataSet& d = *MainTable;
        d.fieldByName("CODIGO_BANCO").setAsString(l.banco);
        DBEdit1Exit();
        d.fieldByName("CODIGO_AGENCIA").setAsString(l.agencia);
        d.fieldByName("NUMERO_CHEQUE").setAsString(l.cheque);
        d.fieldByName("NUMERO_CONTA").setAsString(l.conta);
        d.fieldByName("CODIGO_BARRA").setAsString(l.codigoBarra);
        // 3.
        if (DBDateEdit1->isEnabled()) DBDateEdit1->setFocus();
    } catch (const std::exception&) {
        ui::Dialogs::messageDlg(QStringLiteral("Erro na leitura do cheque!"), ui::mtError, ui::mbOK);
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit() {
    // 1. A keyboard reader's (or a typed) line is taken apart as a packet.
    if (utiliza_leitor_cheque == 1 && !DBEdit4->isReadOnly() && MainTable) {
        const QString texto = DBEdit4->text();
        if (!texto.trimmed().isEmpty()) {
            const LinhaCheque l = SeparaLinhaCheque(texto);
            db::DataSet& d = *MainTable;
            d.fieldByName("CODIGO_BANCO").setAsString(l.banco);
            DBEdit1Exit();
            d.fieldByName("CODIGO_AGENCIA").setAsString(l.agencia);
            d.fieldByName("NUMERO_CHEQUE").setAsString(l.cheque);
            d.fieldByName("NUMERO_CONTA").setAsString(l.conta);
            d.fieldByName("CODIGO_BARRA").setAsString(l.codigoBarra);
        }
    }
    // 2.
    if (Inserindo()) {
        const QString linha = MainTable->fieldByName("CODIGO_BARRA").asString();
        if (!linha.isEmpty() && linha.size() != 30) {
            ui::Dialogs::messageDlg(QStringLiteral("Quantidade de caracteres inválida para o código de barras !"),
                                    ui::mtError, ui::mbOK);
            FocaControle(DBEdit4);
            zelta::abort();
        }
    }
    // 3.
    if (B_CodigoBarra->isEnabled()) {
        DBEdit4->setDataReadOnly(true);
        ui::applyLook(DBEdit4, ui::Look::Disabled);
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick() {
    DBEdit4->setDataReadOnly(false);
    ui::applyLook(DBEdit4, ui::Look::Editable);
    FocaControle(DBEdit4);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick() {
    // The port's own settings: closed while they change, reopened with them;
    // a port that refuses them stays closed (the indicator says so).
    try {
        if (ComPort.aberto()) ComPort.fecha();
        ConfiguracaoPortaLeitor c = ComPort.configuracao();
        {
            TF_ConfiguraPortaSerial dialogo(c, QStringLiteral("Leitor de Cheques"), this);
            dialogo.showModal();
            if (dialogo.aceito) c = dialogo.configuracaoPorta();
        }
        if (!ComPort.aberto()) ComPort.abre(c);
    } catch (const std::exception&) {
        // The cheque line can still be typed; the settings can be tried again.
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit() {
    if (!MainTable) return;
    MainTable->fieldByName("BANCO").setValue(BuscaValor(QStringLiteral("ZELTA_FIN.BANCO"), QStringLiteral("NOME"),
                                                        QStringLiteral("CODIGO_BANCO"), QString(),
                                                        MainTable->fieldByName("CODIGO_BANCO").value()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit() {
    if (!MainTable) return;
    MainTable->fieldByName("DESCRICAO_ESPECIE")
        .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_ESPECIE"), QString(),
                             MainTable->fieldByName("CODIGO_ESPECIE").value()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick() {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(
        QStringLiteral("SELECT nome \"Banco\", codigo_banco \"Código\" FROM ZELTA_FIN.BANCO"
                       " WHERE upper(nome) like :wordsearch"));
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull() || !MainTable) return;
    MainTable->fieldByName("CODIGO_BANCO").setValue(v);
    DBEdit1Exit();
    FocaControle(DBEdit1);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick() {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(
        QStringLiteral("SELECT descricao \"Descrição\", codigo_especie \"Código\""
                       "  FROM ZELTA_FIN.ESPECIE_TITULO ORDER BY descricao"));
    p.ResultField = 2;
    p.WordSearch = false;
    const QVariant v = p.Open();
    if (v.isNull() || !MainTable) return;
    MainTable->fieldByName("CODIGO_ESPECIE").setValue(v);
    DBEdit12Exit();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit() {
    if (!Inserindo()) return;
    const QDate d = DBDateEdit1->date();
    if (d.isValid() && d < QDate::currentDate()) {
        ui::Dialogs::messageDlg(kVencimentoPassado, ui::mtError, ui::mbOK);
        FocaControle(DBDateEdit1);
        zelta::abort();
    }
    if (d.isValid()) MainTable->fieldByName("VENCIMENTO").setValue(QDateTime(d, QTime()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit() {
    const QDate d = DBDateEdit2->date();
    if (d.isValid() && d < QDate::currentDate()) {
        ui::Dialogs::messageDlg(kVencimentoPassado, ui::mtError, ui::mbOK);
        FocaControle(DBDateEdit2);
        zelta::abort();
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Grava() {
    // The cheque joins the settlement's cache; its OK writes it with the links.
    ExecutaOnExit();
    if (MainTable && (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert))
        MainTable->post();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick(QObject*) {
    Grava();
    Label_Cliente->clear();
    close();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick(QObject*) {
    Grava();
    Label_Cliente->clear();
    if (F_Recebimento_Titulo_Cheque) F_Recebimento_Titulo_Cheque->operacao = QStringLiteral("N");
    if (!MainTable) return;
    MainTable->append();
    FormShow(this);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormClose(QObject*, ui::CloseAction&) {
    // A cheque left unsaved is not kept.
    if (MainTable && (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert))
        MainTable->cancel();
}

} // namespace zelta
