// ControlaAbasPorBanco: which sub-tab, panels, captions and enabled items each
// paying bank shows for a modality, as one rule table per bank read by one
// routine, then the favoured party, payer and drawer a new row is given.
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QAbstractButton>
#include <QComboBox>

namespace zelta {

namespace {

// Each flag is one bit, so a row joins several with | and code tests them with &: Grade |
// AbaTributoFgts is 3. aplica acts on Grade, EntradaBarra, the two Referencia flags and
// MantemCredito itself, and for Pix and PixQrCode it leaves the tabs' visibility alone. The bank's
// own Regras method reads the others from the row aplica returns, so a new flag needs code in one
// of those two places.
enum Marca : unsigned {
    Grade = 1,          // the slip-field grid is rebuilt
    AbaTributoFgts = 2, // the tax tab's tab shows too while PAGAMENTO_FGTS is 1
    EntradaBarra = 4,   // the bills-with-barcode sub-tab is set for barcode entry
    ReferenciaLiga = 8, // the tax reference label and edit enabled
    // Separate from a missing ReferenciaLiga: a row with neither flag leaves the reference label
    // and edit as the previous modality set them.
    ReferenciaDesliga = 16,
    MantemCredito = 32,  // the credit sub-tab keeps its tab state
    Finalidade98 = 64,   // FINALIDADE_DOC := "98"
    Pix = 128,           // the PIX sub-tab: key type and key enabled
    PixQrCode = 256,     // the PIX sub-tab: QR code enabled
    PagadorMostra = 512, // Itaú's payer and drawer panel shown
    // As with the reference pair, a row with neither payer flag leaves the panel as it was.
    PagadorOculta = 1024,
};

// One row of a bank's table. `fav`/`dados`: 1 shown, 0 hidden, -1 untouched.
// `paineis`: the tax panels shown, the others of the bank hidden (null: untouched).
struct Regra {
    // Modality codes parted by single spaces and compared whole as text, so "01" does not match
    // "1". The first row holding a code wins, so a code repeated further down the same table would
    // have no effect.
    const char* codigos;
    // Object name of the sub-tab to open. Null leaves the active page and every tab's visibility
    // to the bank's method.
    const char* subAba;
    int fav, dados;
    // An empty string differs from null: "" hides the bank's tax panels, null skips them.
    const char* paineis;
    // Caption for the bank's lblDataExercicio, showing the date format the clerk must type; null
    // keeps the present caption.
    const char* exercicio;
    unsigned marcas;
};

// The keys aplica goes through when it shows or hides tax panels. A key written in a row's
// `paineis` but absent from this list does nothing. Each one gets the prefix "pnl" and the bank's
// suffix in painelTributo.
const char* const kPaineisTributo[] = {"DataExercicio",        "ParcelaTributo", "ReceitaTributo",
                                       "ValorOutrasEntidades", "IeTributo",      "DividaAtivaTributo",
                                       "TipoServicoTributo",   "FGTS",           "Honorario",
                                       "CodigoPagamento",      "NumReferencia",  "TipoDocumentoTrib"};

// True when the code is one whole word of the list. The empty test is needed because splitting ""
// yields one empty string, so an empty code would otherwise match an empty list. Em("1", "01 10")
// is false, since words are compared, not substrings.
bool Em(const QString& codigo, const char* lista) {
    return !codigo.isEmpty() && QString::fromLatin1(lista).split(u' ').contains(codigo);
}

// Row "11" opens the slip sub-tab and hides the tax panels with its empty `paineis`; RegrasBB then
// brings the tax tab and pnlFGTSBB back when the title is marked as FGTS.
const Regra kBB[] = {
    {"01 02 03 04 05 10", "TabCreditoCCBB", 1, 1, nullptr, nullptr, 0},
    {"30 31", "TabDupBancariaBB", 1, 1, nullptr, nullptr, Grade},
    {"11", "TabDupBancariaBB", 1, 0, "", nullptr, Grade | AbaTributoFgts},
    {"16", "TabTributoBB", 0, 0, "DataExercicio ValorOutrasEntidades", "Exercício (DDMMAAAA)", 0},
    {"17", "TabTributoBB", 0, 0, "DataExercicio ValorOutrasEntidades", "Exercício (MMAAAA)", 0},
    {"18", "TabTributoBB", 0, 0, "DataExercicio ReceitaTributo ValorOutrasEntidades", "Exercício (MMAAAA)", 0},
    {"21", "TabTributoBB", 0, 0, "DataExercicio IeTributo", "Exercício (MMAAAA) / N° Parcela", 0},
    {"22 23 24", "TabTributoBB", 0, 0, "DataExercicio ParcelaTributo ValorOutrasEntidades IeTributo DividaAtivaTributo",
     "Exercício (MMAAAA)", 0},
};

// Rows that share a tab still differ in the date caption and panels: "16" asks for DDMMAAAA and
// "17" for MMAAAA. The "25 26 27" row has null panels because it opens the IPVA tab instead of the
// tax tab.
const Regra kSantander[] = {
    {"01 03 05 10 20 35", "TabCreditoCCSantander", 1, 1, nullptr, nullptr, 0},
    {"11", "TabContasTributosComCodigoBarrasSantander", 1, 1, nullptr, nullptr, EntradaBarra | Finalidade98 | Grade},
    {"16", "TabTributoSantander", 0, 0, "DataExercicio ValorOutrasEntidades TipoServicoTributo",
     "Exercício (\"DDMMAAAA\")", ReferenciaLiga},
    {"17", "TabTributoSantander", 0, 0, "DataExercicio ValorOutrasEntidades TipoServicoTributo",
     "Exercício (\"MMAAAA\")", ReferenciaDesliga},
    {"18", "TabTributoSantander", 0, 0, "DataExercicio ReceitaTributo ValorOutrasEntidades TipoServicoTributo",
     "Exercício (\"DDMMAAAA\")", 0},
    {"22 23 24", "TabTributoSantander", 0, 0,
     "DataExercicio ParcelaTributo IeTributo DividaAtivaTributo TipoServicoTributo", "Exercício (\"MMAAAA\")", 0},
    {"25 26 27", "TabIpvaSantander", 0, 0, nullptr, nullptr, 0},
    {"30 31", "TabDupBancariaSantander", 1, 1, nullptr, nullptr, Grade},
};

// Rows "45" and "47" hold nothing but a flag: aplica finds them, changes no control and hands them
// back, and RegrasItau does the PIX work. The slip rows are split in two because "30 31" show the
// payer panel and "13 19 28" hide it.
const Regra kItau[] = {
    {"01 02 03 05 06 07 10 41 43 60", "TabCreditoCCItau", 1, 1, nullptr, nullptr, 0},
    {"13 19 28", "TabDupBancariaItau", 1, 1, nullptr, nullptr, Grade | PagadorOculta},
    {"30 31", "TabDupBancariaItau", 1, 1, nullptr, nullptr, Grade | PagadorMostra},
    {"16", "TabTributoItau", 1, 0,
     "DataExercicio ValorOutrasEntidades CodigoPagamento TipoServicoTributo NumReferencia", "Exercício (DDMMAAAA)",
     MantemCredito},
    {"17", "TabTributoItau", 1, 0, "DataExercicio ValorOutrasEntidades TipoServicoTributo", "Exercício (MMAAAA)",
     MantemCredito},
    {"18", "TabTributoItau", 1, 0, "DataExercicio ReceitaTributo ValorOutrasEntidades TipoServicoTributo",
     "Exercício (DDMMAAAA)", MantemCredito},
    {"22", "TabTributoItau", 1, 0,
     "DataExercicio ParcelaTributo IeTributo DividaAtivaTributo Honorario TipoServicoTributo", "Exercício (MMAAAA)",
     MantemCredito},
    {"25 27", "TabIpvaItau", 1, 0, nullptr, nullptr, 0},
    {"45", nullptr, -1, -1, nullptr, nullptr, Pix},
    {"47", nullptr, -1, -1, nullptr, nullptr, PixQrCode},
};

// The two credit rows give the same result in aplica. Row "19" shows the service type panel alone
// and, with a null caption, keeps the previous date caption.
const Regra kReal[] = {
    {"01 02 03 10", "TabCreditoCCReal", 1, 1, nullptr, nullptr, 0},
    {"20 41 43", "TabCreditoCCReal", 1, 1, nullptr, nullptr, 0},
    {"11", "TabDupBancariaReal", 1, 0, "", nullptr, Grade | AbaTributoFgts},
    {"30 31", "TabDupBancariaReal", 1, 1, nullptr, nullptr, Grade},
    {"16", "TabTributoReal", 0, 0, "DataExercicio ValorOutrasEntidades TipoServicoTributo", "Exercício (\"DDMMAAAA\")",
     ReferenciaLiga},
    {"17", "TabTributoReal", 0, 0, "DataExercicio ValorOutrasEntidades TipoServicoTributo", "Exercício (\"MMAAAA\")",
     ReferenciaDesliga},
    {"18", "TabTributoReal", 0, 0, "DataExercicio ReceitaTributo ValorOutrasEntidades TipoServicoTributo",
     "Exercício (\"DDMMAAAA\")", 0},
    {"19", "TabTributoReal", 0, 0, "TipoServicoTributo", nullptr, 0},
    {"22 23 24", "TabTributoReal", 0, 0, "DataExercicio ParcelaTributo IeTributo DividaAtivaTributo TipoServicoTributo",
     "Exercício (\"MMAAAA\")", 0},
    {"25 26 27", "TabIpvaReal", 0, 0, nullptr, nullptr, 0},
};

// Codes do not mean the same at each bank: "05" opens the tax tab here but the credit tab in kBB.
// That is why a row can't be moved between tables without checking its codes.
const Regra kUnibanco[] = {
    {"01 02 03 04", "TabCreditoCCUnb", 1, 1, nullptr, nullptr, 0},
    {"30 31", "TabDupBancariaUnb", 1, 1, nullptr, nullptr, Grade},
    {"05", "TabTributoUnb", 1, 0, "DataExercicio ReceitaTributo ValorOutrasEntidades TipoServicoTributo",
     "Exercício (AAAAMMDD)", ReferenciaDesliga},
    {"06", "TabTributoUnb", 1, 0, "DataExercicio ValorOutrasEntidades TipoServicoTributo", "Exercício (AAAAMMDD)",
     ReferenciaLiga},
    {"07", "TabTributoUnb", 1, 0, "DataExercicio ValorOutrasEntidades TipoServicoTributo TipoDocumentoTrib",
     "Exercício (AAAAMM)", ReferenciaLiga},
};

// Used when Cnab240() is true; otherwise Bradesco goes through RegrasPagfor and its own table. The
// PIX rows name TabPix, so aplica makes it the active page, while hiding the other tabs is left to
// RegrasBradesco.
const Regra kBradesco[] = {
    {"01 02 03 04 05 10 41 43", "TabCreditoCCBradesco", 1, 1, nullptr, nullptr, 0},
    {"11", "TabContasTributosComCodigoBarras", 1, 1, nullptr, nullptr, EntradaBarra},
    {"19 30 31", "TabDupBancariaBradesco", 1, 1, nullptr, nullptr, Grade},
    {"16", "TabTributoBradesco", 1, 0,
     "DataExercicio ValorOutrasEntidades CodigoPagamento TipoServicoTributo NumReferencia", "Exercício (DDMMAAAA)", 0},
    {"17", "TabTributoBradesco", 1, 0, "DataExercicio ValorOutrasEntidades TipoServicoTributo", "Exercício (MMAAAA)",
     0},
    {"18", "TabTributoBradesco", 1, 0, "DataExercicio ReceitaTributo ValorOutrasEntidades TipoServicoTributo",
     "Exercício (DDMMAAAA)", 0},
    {"22", "TabTributoBradesco", 1, 0,
     "DataExercicio ParcelaTributo IeTributo DividaAtivaTributo Honorario TipoServicoTributo", "Exercício (MMAAAA)", 0},
    {"25 27", "TabIpvaBradeco", 1, 0, nullptr, nullptr, 0},
    {"45", "TabPix", -1, -1, nullptr, nullptr, Pix},
    {"47", "TabPix", -1, -1, nullptr, nullptr, PixQrCode},
};

// This bank's codes have three digits and are compared as text, so "71" would find no row.
const Regra kCitibank[] = {
    {"071 072 073 083", "TabCreditoCCCtb", 1, 1, nullptr, nullptr, 0},
    {"081", "TabDupBancariaCtb", 1, 1, nullptr, nullptr, Grade},
};

// Items of a purpose group enabled by modality: the item's value and its modalities.
struct ItemHabilitado {
    // Compared with the entry at the button's position in the group's "valores" property, not with
    // the button's caption.
    const char* valor;
    // The item is enabled for these modalities and disabled for any other, an empty one included.
    const char* codigos;
};

// Read down a column to see what a modality allows: "06" appears under values 20 and 80 alone, so
// the other values listed here are disabled for it.
const ItemHabilitado kItensItau[] = {
    {"10", "01 02 03 05 10 41"},
    {"15", "01 02 03 10 41"},
    {"20", "01 02 03 05 06 07 10 13 30 31 41 43"},
    {"22", "16 17 18 19 21 22 25 27 28 29"},
    {"30", "01 02 03 10 41 60"},
    {"40", "01 02 03 05 10 41"},
    {"50", "01 02 03 10 41"},
    {"60", "01 02 03 10 41"},
    // The ninth item gets two rules in a row; the later one is the one that stays.
    {"80", "01 02 03 05 06 07 10 13 30 31 41 43"},
};
// The slip tab's group: "13" enables 20 and 98 and disables 22, while "19" does the reverse.
const ItemHabilitado kItensDupItau[] = {{"20", "13 30 31"}, {"98", "13 30 31"}, {"22", "19 28"}};
// For a slip, "30" leaves 03 and 09 enabled; for a tax such as "16" just 04 remains.
const ItemHabilitado kItensBradesco[] = {
    {"01", "01 02 03 05 10 41"},       {"02", "01 02 03 10 41"},    {"03", "01 02 03 05 10 30 31 41 43"},
    {"04", "16 17 18 19 21 22 25 27"}, {"05", "01 02 03 04 10 41"}, {"06", "01 02 03 05 10 41"},
    {"07", "01 02 03 10 41"},          {"08", "01 02 03 10 41"},    {"09", "01 02 03 05 06 10 30 31 41 43"},
};
// Differs from kItensDupItau in value 20, which here leaves out "13"; that modality therefore
// enables 98 alone.
const ItemHabilitado kItensDupBradesco[] = {{"20", "30 31"}, {"98", "13 30 31"}, {"22", "19 28"}};

} // namespace

namespace {

// The rule engine, over the window's named controls.
struct Aplicador {
    // A plain reference: each Regras method builds its Aplicador on the stack, so it does not
    // outlive the window it works on.
    TF_Titulo_Pagar_Detalhe_Modalidade& j;
    // The bank's ending in control names, such as "BB" or "Itau"; the lookups by key depend on it.
    QString sufixo;
    // The bank's sub-tabs. aplica uses it without a null test for any row that names a sub-tab, so
    // the window must hold this control.
    ui::PageControl* paginas;

    // Takes a control's full name. The overload below takes a key and looks it up for this bank,
    // so the argument's type decides the lookup: a bare literal goes to the bank version, and a
    // full name must be wrapped in a QString first.
    QWidget* w(const QString& nome) const { return j.Controle(nome); }
    QWidget* w(const char* chave) const { return j.ControleBanco(sufixo, chave); }
    // A null control is skipped here and in habilita, so callers can name controls without testing
    // that the lookup found them.
    void mostra(QWidget* c, bool v) const {
        if (c) c->setVisible(v);
    }
    void habilita(QWidget* c, bool v) const {
        if (c) c->setEnabled(v);
    }
    // The bank's panel of a tax field; null when the bank's tab has none.
    QWidget* painelTributo(const char* chave) const {
        // The key "ReceitaTributo" is looked up as "pnlReceitaTributo" with the bank's suffix. An
        // empty name means the bank lacks the panel, and the null returned is then ignored by
        // mostra.
        const QString nome =
            TF_Titulo_Pagar_Detalhe_Modalidade::NomeControleSe(sufixo, QStringLiteral("pnl") + QString::fromLatin1(chave));
        return nome.isEmpty() ? nullptr : w(nome);
    }

    // Applies the first row holding the modality; false when none does.
    const Regra* aplica(const Regra* inicio, const Regra* fim, const QString& m, const char* favorecido,
                        const char* dados, bool mantemFgts) const {
        // The result is the row itself rather than a plain yes or no, because the callers go on to
        // read its flags and panels.
        const Regra* r = inicio;
        while (r != fim && !Em(m, r->codigos)) ++r;
        // With no row, nothing on screen has been touched. The caller's lines that don't depend on
        // the row still run.
        if (r == fim) return nullptr;
        if (r->subAba) {
            auto* aba = j.Controle<ui::TabSheet>(QString::fromLatin1(r->subAba));
            paginas->setActivePage(aba);
            // PIX rows keep the tabs' visibility out of this loop because the bank's method sets
            // it itself after aplica returns.
            if (!(r->marcas & (Pix | PixQrCode)))
                for (ui::TabSheet* p : paginas->pages()) {
                    const bool credito = p->objectName().startsWith(QLatin1String("TabCreditoCC"));
                    // Skipping leaves the credit tab shown or hidden as it was, instead of hiding
                    // it as the other inactive tabs are.
                    if ((r->marcas & MantemCredito) && credito) continue;
                    p->setTabVisible(p == aba);
                }
        }
        // Zero hides and 1 shows; -1 falls through both tests, as the PIX rows need.
        if (r->fav >= 0) mostra(w(QString::fromLatin1(favorecido)), r->fav == 1);
        if (r->dados >= 0) mostra(w(QString::fromLatin1(dados)), r->dados == 1);
        if (r->paineis) {
            // SkipEmptyParts turns "" into an empty list, so the loop below hides each panel it
            // finds.
            const QStringList mostrados = QString::fromLatin1(r->paineis).split(u' ', Qt::SkipEmptyParts);
            for (const char* chave : kPaineisTributo) {
                // Itaú passes true here, and its FGTS panel is then neither shown nor hidden by
                // the rules.
                if (mantemFgts && qstrcmp(chave, "FGTS") == 0) continue;
                mostra(painelTributo(chave), mostrados.contains(QString::fromLatin1(chave)));
            }
        }
        // The captions hold accented letters and are read as UTF-8, while control names are plain
        // ASCII and go through fromLatin1.
        if (r->exercicio)
            if (auto* l = qobject_cast<QLabel*>(w("lblDataExercicio"))) l->setText(QString::fromUtf8(r->exercicio));
        if (r->marcas & (ReferenciaLiga | ReferenciaDesliga)) {
            // False here means ReferenciaDesliga is set, since the outer test lets a row in only
            // with one of the two.
            const bool liga = r->marcas & ReferenciaLiga;
            habilita(j.Controle(NomeReferencia(QStringLiteral("lbl"))), liga);
            habilita(j.Controle(NomeReferencia(QStringLiteral("dbe"))), liga);
        }
        if (r->marcas & EntradaBarra) j.ControlaEdicaoCodigoBarraTributo(QStringLiteral("B"));
        // Comes after the sub-tab and the panels have been set for the new modality.
        if (r->marcas & Grade) j.MontaGradeCamposBoleto();
        return r;
    }
    // Label and edit share one base name: "lbl" gives lblReferenciaTributo and "dbe" gives
    // dbeReferenciaTributo, to which NomeControle applies the bank's suffix.
    QString NomeReferencia(const QString& prefixo) const {
        return TF_Titulo_Pagar_Detalhe_Modalidade::NomeControle(sufixo, prefixo + QStringLiteral("ReferenciaTributo"));
    }
    // Enables a group's items by value, each for its modalities.
    template <size_t N>
    void itens(const char* grupo, const ItemHabilitado (&tabela)[N], const QString& m) const {
        // A bank without this group, or a control of another type under the name, ends the call
        // without effect.
        auto* g = qobject_cast<ui::DBRadioGroup*>(w(QString::fromLatin1(grupo)));
        if (!g) return;
        // Button k is paired with value k of the group's "valores", so the two lists must keep the
        // same order.
        const QList<QAbstractButton*> botoes = g->findChildren<QAbstractButton*>();
        // A button whose value is in no row of the table keeps its state. If a value had two rows,
        // the later one would decide, since each row sets the button again.
        for (const ItemHabilitado& i : tabela)
            for (int k = 0; k < botoes.size(); ++k)
                if (ValorItem(g, k) == QLatin1String(i.valor)) botoes[k]->setEnabled(Em(m, i.codigos));
        g->update();
    }
    // QStringList::value gives an empty string past the end of the list, so a group with fewer
    // values than buttons leaves the extra buttons unmatched instead of failing.
    static QString ValorItem(ui::DBRadioGroup* g, int k) { return g->property("valores").toStringList().value(k); }
};

} // namespace

// Brings the whole tab area in line with the current row's bank and modality. It first hides what
// most banks don't use, then runs the bank's rules, and last fills in the parties of a new row.
void TF_Titulo_Pagar_Detalhe_Modalidade::ControlaAbasPorBanco() {
    // This tab and the note panel are hidden before the table is tested, so they go even when no
    // record is open. The rules may show them again: RegrasBradesco for PIX, RegrasSantander for
    // the note.
    Controle<ui::TabSheet>(QStringLiteral("TabPix"))->setTabVisible(false);
    Controle(QStringLiteral("pnlObservacao"))->setVisible(false);
    if (!MainTable || !MainTable->active()) return;
    // May be empty while no modality is chosen. Then no table row matches, but each bank's closing
    // enable and show lines still run with the empty code.
    const QString m = Linha().fieldByName("MODALIDADE_PAGAMENTO").asString();
    switch (BancoLinha()) {
    case 1:
        RegrasBB(m);
        break;
    case 33:
        RegrasSantander(m);
        break;
    case 341:
        RegrasItau(m);
        break;
    case 356:
        RegrasReal(m);
        break;
    case 409:
        RegrasUnibanco(m);
        break;
    case 237:
        // The same bank has two file layouts with different screens, hence two sets of rules.
        if (Cnab240())
            RegrasBradesco(m);
        else
            RegrasPagfor(m);
        break;
    case 41:
        // This bank and the others with a Controla/Ajusta pair have no table here; their own
        // methods do the work, tabs first and fields after.
        ControlaAbasBanrisul();
        AjustaCamposBanrisul();
        break;
    case 422:
        ControlaAbasSafra();
        AjustaCamposSafra();
        break;
    case 637:
        ControlaAbasSofisa();
        AjustaCamposSofisa();
        break;
    case 745:
        RegrasCitibank(m);
        break;
    case 756:
        ControlaAbasSicoob();
        AjustaCamposSicoob();
        break;
    // Other banks have no tab rule, yet still go on to PadroesFavorecido; bank 399, for one, is
    // handled there.
    default:
        break;
    }
    // Must stay last: it decides what to fill and what to clear by asking which panels and tabs
    // the rules above have left shown.
    PadroesFavorecido();
}

namespace {
// Outside insert and edit the row is just being displayed, and showing its tabs must not change
// it. An equal value is not written again.
void EscreveSeEditando(db::DataSet& q, const char* campo, const QString& valor) {
    if (q.state() != db::State::Insert && q.state() != db::State::Edit) return;
    db::Field& f = q.fieldByName(campo);
    if (f.asString() != valor) f.setAsString(valor);
}
} // namespace

// The row's result covers the tabs and panels; the lines after it handle single controls and run
// for any modality, matched or not.
void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasBB(const QString& m) {
    Aplicador a{*this, QStringLiteral("BB"), Controle<ui::PageControl>(QStringLiteral("pgFormaLancBB"))};
    const bool fgts = Linha().fieldByName("PAGAMENTO_FGTS").asString() == QLatin1String("1");
    if (const Regra* r = a.aplica(std::begin(kBB), std::end(kBB), m, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", false);
        r && (r->marcas & AbaTributoFgts)) {
        // aplica has just hidden every sub-tab but the slip one, so the tax tab can only be
        // brought back after it. Modality "11" with PAGAMENTO_FGTS at "1" ends with both tabs
        // shown; with any other value the slip tab stands alone and the purpose becomes "98".
        Controle<ui::TabSheet>(QStringLiteral("TabTributoBB"))->setTabVisible(fgts);
        a.mostra(Controle(QStringLiteral("pnlFGTSBB")), fgts);
        if (!fgts) EscreveSeEditando(Linha(), "FINALIDADE_DOC", QStringLiteral("98"));
    }
    a.habilita(Controle(QStringLiteral("dbeCodBancoForn")), m != QLatin1String("10"));
    // Modalities "02" and "10" disable branch and account with their digits; any other code, the
    // empty one included, enables them.
    const bool conta = !Em(m, "02 10");
    for (const char* n : {"dbeAgenciaBB", "dbeDigitoAgenciaBB", "dbeContaBB", "dbeDigitoContaBB"})
        a.habilita(Controle(QString::fromLatin1(n)), conta);
    // Goes by position: the group's first button is the one disabled for "05", whatever value it
    // holds.
    if (auto* g = Controle(QStringLiteral("rgTipoServicoBB")))
        if (auto botoes = g->findChildren<QAbstractButton*>(); !botoes.isEmpty())
            botoes.first()->setEnabled(m != QLatin1String("05"));
    a.habilita(Controle(QStringLiteral("rgTipoServicoDupBB")), !Em(m, "30 31"));
    a.mostra(Controle(QStringLiteral("pnlTipoServPagBB")), m != QLatin1String("04"));
    a.mostra(Controle(QStringLiteral("ckPagFGTSBB")), m == QLatin1String("11"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasSantander(const QString& m) {
    Aplicador a{*this, QStringLiteral("Santander"), Controle<ui::PageControl>(QStringLiteral("pgFormaLancSantander"))};
    // Brings the bank's own tab to the front before its sub-tabs are arranged.
    PageControl1->setActivePage(Controle<ui::TabSheet>(QStringLiteral("TabSantander")));
    const Regra* r = a.aplica(std::begin(kSantander), std::end(kSantander), m, "pnlFavorecidoSantander",
                              "pnlDadosFavorecidoSantander", false);
    if (r) {
        const auto* combo = Controle<QComboBox>(QStringLiteral("dbFormaLancamentoSantander"));
        QString texto = combo ? combo->currentText() : QString();
        // The list may have nothing selected yet, as when a stored row is being opened; the
        // description kept in the row then supplies the caption.
        if (texto.isEmpty()) texto = Linha().fieldByName("DESCRICAO_MODALIDADE").asString();
        // Each row of kSantander names a sub-tab, so after a match the active page is the one
        // aplica has just opened. Its caption is rebuilt from the modality's text, with a prefix
        // on the tax and IPVA tabs.
        ui::TabSheet* ativa = a.paginas->activePage();
        const bool tributo = ativa && (ativa->objectName() == QLatin1String("TabTributoSantander") ||
                                       ativa->objectName() == QLatin1String("TabIpvaSantander"));
        if (ativa)
            ativa->setCaption(tributo ? QStringLiteral("Tributos e Impostos SEM código de barras - ") + texto : texto);
        if (r->marcas & Finalidade98) EscreveSeEditando(Linha(), "FINALIDADE_DOC", QStringLiteral("98"));
        if (r->paineis) a.mostra(Controle(QStringLiteral("pnlFGTSSantander")), false);
        if (Em(m, "01 03 05 10 20 35")) {
            // Within the credit modalities, "03" alone shows the account type and clearing panels,
            // so changing from "03" to "01" hides them again.
            const bool transferencia = m == QLatin1String("03");
            a.mostra(Controle(QStringLiteral("pnlTipoContaSantander")), transferencia);
            a.mostra(Controle(QStringLiteral("pnlCamaraCompensacaoSantander")), transferencia);
            a.mostra(Controle(QStringLiteral("pnlTipoServPagSantander")), true);
        }
        // The credit code "35" is left out, so the note panel stays hidden for it as for slips and
        // taxes.
        Controle(QStringLiteral("pnlObservacao"))->setVisible(Em(m, "01 03 05 10 20"));
    }
    // The payee's bank can be typed when the modality is not "01" and the title has no other
    // favoured party. With CODIGO_FAVORECIDO filled, PadroesFavorecido copies that party's bank
    // into a new row, and the edit stays locked.
    const bool livre =
        m != QLatin1String("01") && detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_FAVORECIDO").asInteger() == 0;
    a.habilita(Controle(QStringLiteral("dbeCodBancoFornSantander")), livre);
    a.habilita(Controle(QStringLiteral("psqBancoSantander1")), livre);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasItau(const QString& m) {
    Aplicador a{*this, QStringLiteral("Itau"), Controle<ui::PageControl>(QStringLiteral("pgFormaLancItau"))};
    // The last argument keeps aplica away from the FGTS panel, unlike at the other banks.
    const Regra* r =
        a.aplica(std::begin(kItau), std::end(kItau), m, "pnlFavorecidoItau", "pnlDadosFavorecidoItau", true);
    if (r && (r->marcas & PagadorMostra)) a.mostra(Controle(QStringLiteral("pnlPagadorItau")), true);
    if (r && (r->marcas & PagadorOculta)) a.mostra(Controle(QStringLiteral("pnlPagadorItau")), false);
    if (r && (r->marcas & (Pix | PixQrCode))) {
        // The PIX rows name no sub-tab, so aplica has left the tabs alone and they are set here.
        // The credit tab is not in the list below and keeps its state.
        Controle<ui::TabSheet>(QStringLiteral("tbPIX"))->setTabVisible(true);
        for (const char* n : {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"})
            Controle<ui::TabSheet>(QString::fromLatin1(n))->setTabVisible(false);
        // "45" pays by key and "47" by QR code. One side is enabled and the other disabled, so the
        // clerk can't fill both.
        const bool chave = r->marcas & Pix;
        a.habilita(Controle(QStringLiteral("cxTipoChave")), chave);
        a.habilita(Controle(QStringLiteral("memoChave")), chave);
        a.habilita(Controle(QStringLiteral("memoQRCode")), !chave);
        EscreveSeEditando(Linha(), "FINALIDADE_DOC", QStringLiteral("20"));
    }
    const bool conta = !Em(m, "02 10");
    for (const char* n : {"dbeAgenciaItau", "dbeDigitoAgenciaItau", "dbeContaItau", "dbeDigitoContaItau",
                          "lblAgenciaItau", "lblContaItau"})
        a.habilita(Controle(QString::fromLatin1(n)), conta);
    // No list in either table holds "45" or "47", so with PIX all the items listed in them are
    // disabled; the purpose was written directly above.
    a.itens("rgTipoServicoItau", kItensItau, m);
    a.itens("rgTipoServicoDupItau", kItensDupItau, m);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasReal(const QString& m) {
    Aplicador a{*this, QStringLiteral("Real"), Controle<ui::PageControl>(QStringLiteral("pgFormaLancReal"))};
    const bool fgts = Linha().fieldByName("PAGAMENTO_FGTS").asString() == QLatin1String("1");
    const Regra* r =
        a.aplica(std::begin(kReal), std::end(kReal), m, "pnlFavorecidoReal", "pnlDadosFavorecidoReal", false);
    // Covers the first credit row alone; "20", "41" and "43" open the same tab but leave these two
    // panels as they are.
    if (r && Em(m, "01 02 03 10")) {
        a.mostra(Controle(QStringLiteral("pnlDataExercicio")), false);
        a.mostra(Controle(QStringLiteral("pnlFGTSReal")), false);
    }
    if (r && (r->marcas & AbaTributoFgts)) {
        // As at Banco do Brasil, the tax tab returns beside the slip tab after aplica has hidden
        // it, and only for an FGTS payment.
        Controle<ui::TabSheet>(QStringLiteral("TabTributoReal"))->setTabVisible(fgts);
        a.mostra(Controle(QStringLiteral("pnlFGTSReal")), fgts);
        if (!fgts) EscreveSeEditando(Linha(), "FINALIDADE_DOC", QStringLiteral("98"));
    }
    // Shown for every modality but "27", including those that don't open the IPVA tab.
    a.mostra(Controle(QStringLiteral("pnlParcelaIpvaReal")), m != QLatin1String("27"));
    a.habilita(Controle(QStringLiteral("dbeCodBancoFornReal")), m != QLatin1String("01"));
    a.habilita(Controle(QStringLiteral("psqBancoReal1")), m != QLatin1String("01"));
    for (const char* n : {"dbeContaReal", "dbeDigitoContaReal"})
        a.habilita(Controle(QString::fromLatin1(n)), !Em(m, "02 10"));
    a.habilita(Controle(QStringLiteral("rgTipoServicoDupReal")), !Em(m, "30 31"));
    a.mostra(Controle(QStringLiteral("ckPagFGTSReal")), m == QLatin1String("11"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasUnibanco(const QString& m) {
    Aplicador a{*this, QStringLiteral("Unb"), Controle<ui::PageControl>(QStringLiteral("pgFormaLancUnb"))};
    const Regra* r =
        a.aplica(std::begin(kUnibanco), std::end(kUnibanco), m, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", false);
    // A match with panels means a tax modality, "05", "06" or "07". None of them uses these four,
    // which are hidden here by their full names.
    if (r && r->paineis)
        for (const char* n : {"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb"})
            a.mostra(Controle(QString::fromLatin1(n)), false);
    // Set outside the row test, so leaving "05" hides the panel even when the new modality has no
    // row.
    a.mostra(Controle(QStringLiteral("pnlReceitaTributoUnb")), m == QLatin1String("05"));
    a.mostra(Controle(QStringLiteral("psqCodPagGPSUnb")), m == QLatin1String("07"));
    static const ItemHabilitado camara[] = {{"8", "01"}};
    a.itens("rgCamaraCompensacaoUnb", camara, m);
    // The group is split by hand rather than by table: values 1 to 4 go with "01" and "02", while
    // 7 and 8 go with "04" and also with no modality at all, a case Em can't express because it
    // refuses an empty code. Other values are left alone.
    if (auto* g = qobject_cast<ui::DBRadioGroup*>(Controle(QStringLiteral("rgTipoServicoUnb")))) {
        const QList<QAbstractButton*> botoes = g->findChildren<QAbstractButton*>();
        for (int k = 0; k < botoes.size(); ++k) {
            const QString v = Aplicador::ValorItem(g, k);
            if (Em(v, "1 2 3 4")) botoes[k]->setEnabled(Em(m, "01 02"));
            if (Em(v, "7 8")) botoes[k]->setEnabled(m.isEmpty() || m == QLatin1String("04"));
        }
    }
}

// Bradesco's rules when Cnab240() is false. They have their own small table because here a row
// also sets the page's caption, and there are no tax panels to arrange.
void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasPagfor(const QString& m) {
    auto* paginas = Controle<ui::PageControl>(QStringLiteral("PageControl2"));
    struct Linha_ {
        const char *codigo, *pagina, *legenda;
    };
    // "03", "07" and "08" share one page and "01" and "05" another, so each row carries the
    // caption to put on it. A null caption keeps the page's own; a null page, as in "31", takes
    // the else branch below.
    static const Linha_ linhas[] = {{"01", "TabSheet_cc", "Crédito em Conta Corrente"},
                                    {"02", "TabSheet_ChequeOp", nullptr},
                                    {"03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
                                    {"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time"},
                                    {"07", "TabSheet_doc", "TED CIP"},
                                    {"08", "TabSheet_doc", "TED STR"},
                                    {"31", nullptr, nullptr},
                                    {"30", "TabDDA", "Rastreamento de Titulos (DDA)"}};
    for (const Linha_& l : linhas) {
        if (m != QLatin1String(l.codigo)) continue;
        if (l.pagina) {
            auto* p = Controle<ui::TabSheet>(QString::fromLatin1(l.pagina));
            paginas->setActivePage(p);
            if (l.legenda) p->setCaption(QString::fromUtf8(l.legenda));
            for (ui::TabSheet* outra : paginas->pages()) outra->setTabVisible(outra == p);
        } else {
            // For "31" the third-party page is shown and the rest hidden, except TabDDA, which
            // stays as it was.
            for (ui::TabSheet* outra : paginas->pages())
                if (outra->objectName() != QLatin1String("TabDDA"))
                    outra->setTabVisible(outra->objectName() == QLatin1String("TabSheet_terceiro"));
        }
        // "01" neither shows nor hides the page control, so it keeps the visibility it had.
        if (m != QLatin1String("01")) paginas->setVisible(true);
        // Defaults for a row being inserted; a stored row opened for editing keeps its own values.
        if (Inserindo() && m == QLatin1String("01")) EscreveSeEditando(Linha(), "TIPO_DOCUMENTO", QStringLiteral("05"));
        if (Inserindo() && m == QLatin1String("07")) EscreveSeEditando(Linha(), "CAMPO_LIVRE", QStringLiteral("C"));
        if (m == QLatin1String("30")) {
            db::Field& banco = Linha().fieldByName("CODIGO_BANCO_FORNECEDOR");
            // Needs a bank that is filled in and is not Bradesco itself: 341 shows the panel, 237
            // or a null bank hides it.
            Controle(QStringLiteral("Panel14"))->setVisible(!banco.isNull() && banco.asInteger() != 237);
        }
        // Codes are unique in the table, so the search ends at the match. A code not found changes
        // nothing.
        return;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasBradesco(const QString& m) {
    Aplicador a{*this, QStringLiteral("Bradesco"), Controle<ui::PageControl>(QStringLiteral("pgFormaLancBradesco"))};
    const Regra* r = a.aplica(std::begin(kBradesco), std::end(kBradesco), m, "pnlFavorecidoBradesco",
                              "pnlDadosFavorecidoBradesco", false);
    if (r && (r->marcas & (Pix | PixQrCode))) {
        // ControlaAbasPorBanco hid TabPix at its start and aplica leaves tab visibility alone for
        // PIX rows, so this loop both shows TabPix and hides the others.
        for (ui::TabSheet* p : a.paginas->pages()) p->setTabVisible(p->objectName() == QLatin1String("TabPix"));
        // "45" enables the key's kind and text and disables the QR code; "47" does the opposite.
        const bool chave = r->marcas & Pix;
        a.habilita(Controle(QStringLiteral("cxDBRG_tipo_chave_pix")), chave);
        a.habilita(Controle(QStringLiteral("DBM_chave_pix")), chave);
        a.habilita(Controle(QStringLiteral("DBM_pix_qrcode")), !chave);
        EscreveSeEditando(Linha(), "FINALIDADE_DOC", QStringLiteral("01"));
    }
    const bool conta = !Em(m, "02 10");
    for (const char* n : {"dbeAgenciaBradesco", "dbeDigitoAgenciaBradesco", "dbeContaBradesco",
                          "dbeDigitoContaBradesco", "lblAgenciaBradesco", "lblContaBradesco"})
        a.habilita(Controle(QString::fromLatin1(n)), conta);
    a.itens("rgTipoServicoBradesco", kItensBradesco, m);
    a.itens("rgTipoServicoDupBradesco", kItensDupBradesco, m);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasCitibank(const QString& m) {
    Aplicador a{*this, QStringLiteral("Ctb"), Controle<ui::PageControl>(QStringLiteral("pgFormaLancCtb"))};
    // The returned row is not needed: this bank's table uses no flag beyond Grade, which aplica
    // handles.
    a.aplica(std::begin(kCitibank), std::end(kCitibank), m, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", false);
    a.mostra(Controle(QStringLiteral("pnlFilialCCCtb")), m == QLatin1String("073"));
    // Runs the branch edit's leaving step by hand, since the clerk has not left the edit. The test
    // reads the tab after aplica has shown or hidden it.
    if (Controle<ui::TabSheet>(QStringLiteral("TabCreditoCCCtb"))->tabVisible()) dbeFilialCitiBankExit();
}

// The numbered steps depend on their order. Names and documents are proposed first, the drawer is
// copied from the favoured party, another party's data then replaces the supplier's, and last
// comes the removal of what the screen has no place for. Steps 2 and 4 also serve a row under
// edit; the others need a new one.
void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesFavorecido() {
    db::DataSet& q = Linha();
    db::DataSet& t = detalhe_->Lista()->Q_TituloPagar;
    const bool novo = q.state() == db::State::Insert;
    const bool editando = novo || q.state() == db::State::Edit;
    // Null and empty text count alike as not filled, so what the clerk has typed is not replaced
    // in the steps that ask this.
    auto vazio = [&q](const char* c) {
        db::Field& f = q.fieldByName(c);
        return f.isNull() || f.asString().isEmpty();
    };
    // As the panel's own setting says, whether or not its tab is on screen.
    auto visivel = [this](const char* n) {
        // isHidden tells the panel's own state. isVisible would also be false when a parent tab is
        // not on screen, and the defaults would be lost.
        QWidget* c = Controle(QString::fromLatin1(n));
        return c && !c->isHidden();
    };
    auto abaMostrada = [this](const char* n) {
        auto* a = Controle<ui::TabSheet>(QString::fromLatin1(n));
        return a && a->tabVisible();
    };
    // Copies by text from the title to the row, without asking whether the target is filled;
    // callers test that first where it matters.
    auto copia = [&q, &t](const char* destino, const char* origem) {
        q.fieldByName(destino).setAsString(t.fieldByName(origem).asString());
    };
    // 1.
    if (novo && vazio("RAZAO_SOCIAL_FAVORECIDO") &&
        (visivel("pnlFavorecidoBradesco") || visivel("pnlFavorecidoBB") || visivel("pnlFavorecidoReal") ||
         visivel("pnlFavorecidoSantander") || visivel("pnlFavorecidoUnb") || visivel("pnlFavorecidoCtb") ||
         visivel("pnlFavorecidoSicoob") || abaMostrada("TabBradesco") || abaMostrada("TabBradescoCNAB240") ||
         abaMostrada("TabHSBC")))
        copia("RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL_FORNECEDOR");
    // 2.
    const bool itau = visivel("pnlFavorecidoItau") && abaMostrada("TabItau");
    // Both are needed: the panel's own setting may remain from an earlier choice while Itaú's tab
    // is hidden.
    if (itau && editando) {
        // Closed and opened again so that the query reads the company of this title, not the one
        // of the last call.
        Q_EmpresaLocal.close();
        Q_EmpresaLocal.paramByName(QStringLiteral("codigo_empresa"))
            .setValue(t.fieldByName("CODIGO_EMPRESA_LOCAL").value());
        Q_EmpresaLocal.open();
        if (vazio("RAZAO_SOCIAL_SACADOR"))
            q.fieldByName("RAZAO_SOCIAL_SACADOR").setAsString(q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString());
        // The name alone decides for all three payer fields, so a row with a payer's name keeps
        // its person type and document as they are. An unknown company fills nothing.
        if (!Q_EmpresaLocal.isEmpty() && vazio("RAZAO_SOCIAL_PAGADOR")) {
            q.fieldByName("RAZAO_SOCIAL_PAGADOR").setAsString(Q_EmpresaLocal.fieldByName("RAZAO_SOCIAL").asString());
            q.fieldByName("TIPO_PESSOA_PAGADOR").setAsString(Q_EmpresaLocal.fieldByName("TIPO_PESSOA").asString());
            q.fieldByName("CNPJ_CPF_PAGADOR").setAsString(Q_EmpresaLocal.fieldByName("CGC").asString());
        }
    }
    // 3.
    if (novo && vazio("CNPJ_CPF_FAVORECIDO") &&
        (abaMostrada("TabHSBC") || abaMostrada("TabBradesco") || visivel("pnlDadosFavorecidoBB") ||
         visivel("pnlDadosFavorecidoReal") || visivel("pnlDadosFavorecidoUnb") || visivel("pnlDadosFavorecidoCtb") ||
         visivel("pnlFavorecidoSantander") || visivel("pnlFavorecidoBradesco") || visivel("pnlFavorecidoSicoob"))) {
        // The person type goes with the document number, and the number alone is tested, so a type
        // already in the row is replaced here.
        copia("TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FORNECEDOR");
        copia("CNPJ_CPF_FAVORECIDO", "CGC_FORNECEDOR");
    }
    // 4.
    if (itau && editando && vazio("CNPJ_CPF_SACADOR")) {
        // After step 3, so that a document proposed there can reach the drawer too.
        q.fieldByName("TIPO_PESSOA_SACADOR").setAsString(q.fieldByName("TIPO_PESSOA_FAVORECIDO").asString());
        q.fieldByName("CNPJ_CPF_SACADOR").setAsString(q.fieldByName("CNPJ_CPF_FAVORECIDO").asString());
    }
    // A row under edit stops here: its stored favoured party is neither replaced nor cleared by
    // the steps below.
    if (!novo) return;
    // 5: a title paying another party takes that party's account and name.
    if (t.fieldByName("CODIGO_FAVORECIDO").asInteger() != 0) {
        // No test for empty fields: these copies replace what steps 1 and 3 have just proposed
        // from the supplier.
        copia("TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FORNECEDOR");
        copia("CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO");
        // Passes the field's value itself rather than its text, unlike the copies around it.
        q.fieldByName("CODIGO_BANCO_FORNECEDOR").setValue(t.fieldByName("CODIGO_BANCO_FAVORECIDO_CCE").value());
        copia("CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE");
        copia("CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE");
        copia("DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE");
        copia("DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE");
        copia("RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO");
    }
    // 6-7: nothing proposed stays where the paying bank shows no favoured party.
    const int banco = BancoLinha();
    // Tells whether the paying bank shows a place for the document (`dados` true) or for the name
    // (false). Banks with one panel or tab for both ignore the argument, and an unlisted bank
    // answers true, so nothing is cleared for it.
    auto lugar = [&](bool dados) -> bool {
        switch (banco) {
        case 341:
            return visivel(dados ? "pnlDadosFavorecidoItau" : "pnlFavorecidoItau");
        case 237:
            // In the CNAB 240 layout the name, too, depends on the document's panel; in the other
            // layout the bank's tab decides for both.
            return Cnab240() ? visivel("pnlDadosFavorecidoBradesco") : abaMostrada("TabBradesco");
        case 1:
            return visivel(dados ? "pnlDadosFavorecidoBB" : "pnlFavorecidoBB");
        case 33:
            return visivel(dados ? "pnlDadosFavorecidoSantander" : "pnlFavorecidoSantander");
        case 356:
            return visivel(dados ? "pnlDadosFavorecidoReal" : "pnlFavorecidoReal");
        case 409:
            return visivel(dados ? "pnlDadosFavorecidoUnb" : "pnlFavorecidoUnb");
        case 745:
            return visivel(dados ? "pnlDadosFavorecidoCtb" : "pnlFavorecidoCtb");
        case 41:
            return visivel("PnlBanrisulFavorecido");
        case 422:
            return visivel("PnlSafraFavorecido");
        case 637:
            return visivel("pnlSofisaFavorecido");
        case 399:
            return abaMostrada("TabHSBC");
        case 756:
            return visivel("PnlFavorecidoCPF_CNPJSicoob");
        default:
            return true;
        }
    };
    // Runs after step 5, so another party's data is cleared too. Banco do Brasil with "11" shows
    // the name panel but hides the document one: the name stays, while the number and person type
    // go. With "16" both panels are hidden and all three fields end empty.
    if (!q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").isNull() && !lugar(false))
        q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").clear();
    // The person type has no meaning without the number, so the two are cleared together.
    if (!q.fieldByName("CNPJ_CPF_FAVORECIDO").isNull() && !lugar(true)) {
        q.fieldByName("TIPO_PESSOA_FAVORECIDO").clear();
        q.fieldByName("CNPJ_CPF_FAVORECIDO").clear();
    }
}

} // namespace zelta
