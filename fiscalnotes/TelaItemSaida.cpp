#include "fiscalnotes/TelaItemSaida.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/FieldRows.h"

namespace zelta::tela_item_saida {

void pinta(QWidget* w, bool habilitado) {
    ui::applyLook(w, habilitado ? ui::Look::Editable : ui::Look::Disabled);
    w->setEnabled(habilitado);
}

Corpo montaCorpo(QWidget* janela, QVBoxLayout* cliente, std::span<const std::pair<const char*, const char*>> paginas,
                 bool comRodape) {
    Corpo c;
    auto* corpo = new QWidget(janela);
    corpo->setObjectName(QStringLiteral("pnlItem"));
    auto* vertical = new QVBoxLayout(corpo);
    c.cabecalho = new QWidget(corpo);
    c.paginas = new ui::PageControl(QStringLiteral("PageControl1"), corpo);
    vertical->addWidget(c.cabecalho);
    vertical->addWidget(c.paginas, 1);
    if (comRodape) {
        c.rodape = new QWidget(corpo);
        vertical->addWidget(c.rodape);
    }
    for (const auto& [nome, titulo] : paginas)
        c.abas.append(c.paginas->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo)));
    cliente->addWidget(corpo, 1);
    return c;
}

Grades::Grades(db::DataSource* ds, std::initializer_list<QWidget*> areas) : ds_(ds), areas_(areas) {
    for (QWidget* a : areas_) grades_.append(new QGridLayout(a));
}

void Grades::campos(int area, std::span<const ui::FieldRow> linhas) {
    ui::placeFields(grades_.at(area), linhas, ds_, areas_.at(area), [this](QWidget* e, QLabel* rotulo) {
        e->setFixedWidth(100);
        ultimoRotulo_ = rotulo;
        rotulos_.insert(e, rotulo);
    });
}

ui::DBEdit* Grades::edit(const char* nome, const char* campo, const char* rotulo, int area, int linha, int coluna,
                         bool editavel) {
    ui::DBEdit* e = nullptr;
    const ui::FieldRow linha_[] = {{.name = nome,
                                    .field = campo,
                                    .label = rotulo,
                                    .readOnly = editavel ? ui::ReadOnlyRule::Field : ui::ReadOnlyRule::Locked,
                                    .into = e,
                                    .line = linha,
                                    .column = coluna * 3 + 1}};
    campos(area, linha_);
    return e;
}

ui::DBText* Grades::texto(const char* nome, const char* campo, int area, int linha, int coluna, int largura) {
    ui::DBText* t = nullptr;
    ui::makeField({.name = nome, .field = campo, .kind = ui::ControlKind::Text, .into = t}, ds_, areas_.at(area));
    grades_.at(area)->addWidget(t, linha, coluna, 1, largura);
    return t;
}

ui::SpeedButton* Grades::busca(const char* nome, int area, int linha, int coluna) {
    ui::SpeedButton* b = nullptr;
    ui::makeField({.name = nome,
                   .kind = ui::ControlKind::Button,
                   .width = 26,
                   .widthRule = ui::WidthRule::Maximum,
                   .into = b,
                   .hint = "Pesquisar (F3)"},
                  ds_, areas_.at(area));
    grades_.at(area)->addWidget(b, linha, coluna);
    return b;
}

Pesquisa Grades::pesquisa(const char* botao, const char* texto, const char* campo, int area, int linha, int coluna) {
    ui::SpeedButton* b = busca(botao, area, linha, coluna);
    return {b, this->texto(texto, campo, area, linha, coluna + 1, 8 - coluna)};
}

ui::DBRadioGroup* Grades::pauta(const char* nome, const char* campo, int area, int linha, int coluna, bool habilitado,
                                const char* legenda, int largura) {
    auto* r = new ui::DBRadioGroup(QString::fromLatin1(nome), QString::fromUtf8(legenda), areas_.at(area));
    r->setDataSource(ds_);
    r->setDataField(QString::fromLatin1(campo));
    r->setItems({QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("1"), QStringLiteral("3")});
    r->setEnabled(habilitado);
    r->setMaximumHeight(70);
    grades_.at(area)->addWidget(r, linha, coluna, 1, largura);
    return r;
}

void Grades::linha(const char* rotulo, QWidget* controle, int area, int linha, int largura) {
    grades_.at(area)->addWidget(new QLabel(QString::fromUtf8(rotulo), areas_.at(area)), linha, 0);
    grades_.at(area)->addWidget(controle, linha, 1, 1, largura);
}

PaginaIcms montaPaginaIcms(ui::TabSheet* aba, const Monofasica* monofasica) {
    PaginaIcms p;
    if (!monofasica) {
        p.edits = aba;
        return p;
    }
    p.edits = new QWidget(aba);
    auto* linha = new QHBoxLayout(aba);
    linha->addWidget(p.edits, 1);
    p.painel = new QGroupBox(QStringLiteral("Tributação Monofásica"), aba);
    p.painel->setObjectName(QStringLiteral("Pn_TributacaoMonofasica"));
    linha->addWidget(p.painel);
    auto* coluna = new QVBoxLayout(p.painel);
    p.retencao = new QGroupBox(QString::fromUtf8(monofasica->retencao), p.painel);
    if (monofasica->nomeRetencao) p.retencao->setObjectName(QString::fromLatin1(monofasica->nomeRetencao));
    p.retido = new QGroupBox(QString::fromUtf8(monofasica->retido), p.painel);
    if (monofasica->nomeRetido) p.retido->setObjectName(QString::fromLatin1(monofasica->nomeRetido));
    coluna->addWidget(p.retencao);
    coluna->addWidget(p.retido);
    return p;
}

ui::DBLookupComboBox* listaDief(db::DataSource* ds, db::DataSource* lista, QWidget* dono) {
    auto* l = static_cast<ui::DBLookupComboBox*>(ui::makeField(
        {.name = "lkpcb_Dief", .field = "OPERACAO_ST_DIEF", .kind = ui::ControlKind::Lookup}, ds, dono));
    l->setListSource(lista);
    l->keyField = QStringLiteral("CODIGO");
    l->listField = QStringLiteral("DESCRITIVO");
    return l;
}

void Grades::estica() {
    for (QGridLayout* g : grades_) {
        g->setColumnStretch(g->columnCount(), 1);
        g->setRowStretch(g->rowCount(), 1);
    }
}

void ControlesTela::registra(tributacao_item_saida::Controle c, std::initializer_list<QWidget*> widgets) {
    controles_[static_cast<int>(c)] = QList<QWidget*>(widgets);
}

void ControlesTela::habilita(tributacao_item_saida::Controle c, bool on) {
    using tributacao_item_saida::Controle;
    if (c == Controle::AbaDifal) {
        abaDifal_->setEnabled(on);
        abaDifal_->setTabVisible(on);
        return;
    }
    if (c == Controle::PainelMonofasica) {
        if (painelMonofasica_) painelMonofasica_->setVisible(on);
        return;
    }
    for (QWidget* w : controles_.value(static_cast<int>(c))) pinta(w, on);
}

bool ControlesTela::habilitado(tributacao_item_saida::Controle c) const {
    using tributacao_item_saida::Controle;
    if (c == Controle::AbaDifal) return abaDifal_->tabVisible();
    if (c == Controle::PainelMonofasica) return painelMonofasica_ && !painelMonofasica_->isHidden();
    const QList<QWidget*> l = controles_.value(static_cast<int>(c));
    return !l.isEmpty() && l.first()->isEnabled();
}

void ControlesTela::legendasIcms(bool monofasica) {
    if (legendaAliquota_) legendaAliquota_->setText(monofasica ? QStringLiteral("Valor ad rem") : QStringLiteral("Aliq."));
    if (legendaUnidade_) legendaUnidade_->setText(monofasica ? QString() : QStringLiteral("%"));
    if (legendaBase_)
        legendaBase_->setText(monofasica ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    if (legendaValor_) legendaValor_->setText(monofasica ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
}

void pesquisaSituacao(const BuscaSituacao& busca, db::DataSet& item, ui::DBEdit* edit, const std::function<void()>& saida) {
    edit->setFocus();
    QVariant codigo;
    if (busca.lista == BuscaSituacao::Lista::Classica) {
        F_PesquisaGlobal->Query.close();
        F_PesquisaGlobal->Query.sql().setText(QString::fromUtf8(busca.sql));
        F_PesquisaGlobal->ResultField = busca.coluna;
        F_PesquisaGlobal->WordSearch = false;
        codigo = F_PesquisaGlobal->Open();
    } else {
        codigo = F_PesquisaGlobal5->Open(QString::fromUtf8(busca.sql), busca.coluna, 2, 1, pgWordSearch,
                                         busca.ordem ? QString::fromUtf8(busca.ordem) : QString());
    }
    if (codigo.isNull()) return;
    item.fieldByName(edit->dataField()).setValue(codigo);
    saida();
}

desoneracao_icms::Resultado decideDesoneracao(const std::function<desoneracao_icms::Resultado()>& decide,
                                              QWidget* aliquota) {
    try {
        return decide();
    } catch (const Abort&) {
        throw;
    } catch (const Exception& ex) {
        ui::Dialogs::messageDlg(TraduzMensagemErro(ex.message()), ui::mtWarning, ui::mbOK);
        aliquota->setFocus();
        throw Abort();
    }
}

void mostraMonofasica(tributacao_item_saida::Tributacao& t, QWidget& janela, QWidget* descricaoSituacao,
                      bool monofasica, const LargurasMonofasica& larguras) {
    t.exibirTributacaoMonofasica(monofasica);
    janela.resize(monofasica ? larguras.janelaCom : larguras.janelaSem, janela.height());
    descricaoSituacao->setFixedWidth(monofasica ? larguras.situacaoCom : larguras.situacaoSem);
}

void ligaF3(QObject* dono, std::initializer_list<std::pair<QWidget*, ui::SpeedButton*>> buscas) {
    for (const auto& [edit, botao] : buscas) {
        ui::SpeedButton* b = botao;
        ui::bindKeyDown(edit, dono, [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) ui::performClick(b);
        });
    }
}

} // namespace zelta::tela_item_saida
